#pragma once

#include <QFont>

namespace editor {

// The font the program's window designs are measured for: a small sans serif, 11 pixels high.
QFont DesignFont();

} // namespace editor
