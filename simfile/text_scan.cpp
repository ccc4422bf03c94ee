#include "simfile/text_scan.h"

namespace quillset::scan {

bool isJoined(QStringView s)
{
    for (const QChar ch : s)
        if (isTabOrBreak(ch.unicode()))
            return false;
    return true;
}

QString joined(QStringView s)
{
    QString out(s.size(), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    qsizetype n = 0;
    for (const QChar ch : s)
        if (!isBreak(ch.unicode()))
            d[n++] = ch == kTab ? kBlank : ch.unicode();
    out.truncate(n);
    return out;
}

} // namespace quillset::scan
