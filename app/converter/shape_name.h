#pragma once

#include <QString>

namespace converter {

// The name a shape's frames are exported under: its file title cut before the last ".s" in any
// letter case ("Class66.S" gives "Class66", "a.s.s" gives "a.s"). A title without ".s", or one
// that would leave nothing, is kept whole so that the export folder always has a name.
QString ShapeNameOf(const QString& fileTitle);

} // namespace converter
