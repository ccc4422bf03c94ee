#pragma once

#include <QString>

namespace editor {

// Removes leading and trailing blanks only: tabs and other white space are part of a name or
// description, and names are padded with blanks and nothing else.
QString TrimBlanks(const QString& text);

} // namespace editor
