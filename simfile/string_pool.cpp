#include "simfile/string_pool.h"

#include <cstring>

namespace quillset {
namespace {

constexpr size_t kSlots = 512;
// Longer texts are rarely repeated; hashing them would only cost time.
constexpr qsizetype kLongest = 24;

// A hash of the length and up to four letters (eight bytes) from each end: texts that share both
// ends only share a slot, they are never mistaken for each other.
size_t slotOf(QStringView text)
{
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    quint64 head = 0, tail = 0;
    if (n >= 4) {
        std::memcpy(&head, p, 8);
        std::memcpy(&tail, p + n - 4, 8);
    } else {
        for (qsizetype i = 0; i < n; ++i)
            head = head << 16 | p[i];
    }
    const quint64 h = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ quint64(n);
    return size_t(h >> 52) & (kSlots - 1);
}

} // namespace

StringPool::StringPool() : slots_(kSlots) {}

const QString& StringPool::get(QStringView text)
{
    if (text.isEmpty() || text.size() > kLongest) {
        unpooled_ = text.toString();
        return unpooled_;
    }
    QString& slot = slots_[slotOf(text)];
    if (slot.size() != text.size()
        || std::memcmp(slot.constData(), text.data(), size_t(text.size()) * sizeof(QChar)) != 0)
        slot = text.toString();
    return slot;
}

} // namespace quillset
