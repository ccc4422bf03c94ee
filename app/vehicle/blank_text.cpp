/*
 * Trims only U+0020 from both ends by moving two indexes inward; an empty or all-blank text gives
 * an empty string.
 */
#include "app/vehicle/blank_text.h"

namespace editor {

QString TrimBlanks(const QString& text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace editor
