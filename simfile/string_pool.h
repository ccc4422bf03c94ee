#pragma once

#include <QString>
#include <QStringView>
#include <cstring>
#include <vector>

namespace quillset {

// Hands out one shared string for short texts that come back again and again (item names, common
// values), so that a large file does not allocate the same words over and over. Direct-mapped: a
// slot keeps the last text that hashed to it, so lookups stay cheap when most texts are new.
class StringPool {
public:
    StringPool();

    // The shared string equal to `text`, valid until the next call.
    const QString& get(QStringView text)
    {
        if (text.isEmpty() || text.size() > kLongest)
            return unpooled(text);
        QString& slot = slots_[slotOf(text)];
        if (slot.size() != text.size()
            || !sameLetters(reinterpret_cast<const char16_t*>(slot.constData()), text.utf16(), text.size()))
            slot = text.toString();
        return slot;
    }

private:
    static constexpr size_t kSlots = 512;
    // Longer texts are rarely repeated; hashing them would only cost time.
    static constexpr qsizetype kLongest = 24;

    // A hash of the length and up to four letters (eight bytes) from each end: texts that share both
    // ends only share a slot, they are never mistaken for each other.
    static size_t slotOf(QStringView text)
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
    // Whether n letters (1 to kLongest) are the same, compared four at a time without a call.
    static bool sameLetters(const char16_t* a, const char16_t* b, qsizetype n)
    {
        if (n < 4) {
            for (qsizetype i = 0; i < n; ++i)
                if (a[i] != b[i])
                    return false;
            return true;
        }
        const auto eight = [](const char16_t* p) {
            quint64 v;
            std::memcpy(&v, p, 8);
            return v;
        };
        for (qsizetype i = 0; i + 4 < n; i += 4)
            if (eight(a + i) != eight(b + i))
                return false;
        return eight(a + n - 4) == eight(b + n - 4);
    }
    const QString& unpooled(QStringView text);

    std::vector<QString> slots_;
    QString unpooled_;
};

} // namespace quillset
