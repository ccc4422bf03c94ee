#pragma once

#include <QString>

// The desktop's text editor, started as the desktop starts programs: through its application
// library, with an argument list and never through a shell.
namespace quillset {

// Starts the text editor on file (an absolute path; empty: on no file) and returns at once: the
// desktop's default application for plain text, else the first well-known graphical editor on the
// search path. False when there is none, or none of them started.
bool StartTextEditor(const QString& file);

} // namespace quillset
