#include "simfile/string_pool.h"

namespace quillset {

StringPool::StringPool() : slots_(kSlots) {}

const QString& StringPool::unpooled(QStringView text)
{
    unpooled_ = text.toString();
    return unpooled_;
}

} // namespace quillset
