#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace quillset {

// Hands out one shared string for short texts that come back again and again (item names, common
// values), so that a large file does not allocate the same words over and over. Direct-mapped: a
// slot keeps the last text that hashed to it, so lookups stay cheap when most texts are new.
class StringPool {
public:
    StringPool();

    // The shared string equal to `text`, valid until the next call.
    const QString& get(QStringView text);

private:
    std::vector<QString> slots_;
    QString unpooled_;
};

} // namespace quillset
