#include "app/vehicle/sprite_measure.h"

#include "app/vehicle/sprite_columns.h"
#include "app/vehicle/sprite_list.h"

#include <algorithm>

namespace editor {

qint32 GetSpriteWidth(const QString& path)
{
    // The picture is read a row at a time rather than loaded whole: a file of a few hundred
    // kilobytes can hold gigabytes of pixels. One that no sprite could be is not decoded at all.
    const std::optional<ForegroundColumns> span = ReadForegroundColumns(path, kLargestSpriteSide);
    // A picture that cannot be loaded is one of 0 x 0 pixels: 0 - 0 + 1.
    if (!span)
        return 1;
    // Every row widens the span from an empty start (left = width, right = 0), so a picture without
    // foreground measures 0 - width + 1.
    return qint32(std::max<qint64>(span->last, 0) - std::min(span->first, span->width) + 1);
}

} // namespace editor
