#pragma once

#include <QString>

namespace converter {

// The name a shape's frames are exported under, a folder of its own in the graphics folder: the
// file title cut before the last ".s" in any letter case ("Class66.S" gives "Class66", "a.s.s"
// gives "a.s"); a title without ".s" is kept whole. Leading dots go, so that the folder is neither
// hidden nor "." or ".."; a title that would leave nothing gives its own name without leading dots
// (".s" gives "s"), and one of dots alone gives "shape".
QString ShapeNameOf(const QString& fileTitle);

} // namespace converter
