#pragma once

#include <QList>
#include <QString>

#include "platform/program_start.h"

// The user's text editor, started as the desktop starts programs: through its application library,
// with an argument list and never through a shell.
namespace platform {

// Starts the text editor on file (an absolute path; empty: on no file) in folder (empty: where the
// editor's entry says, else here) and returns at once: the desktop's default application for plain
// text, else the first well-known graphical editor on the search path. False when none started;
// failures then gains each editor that is there and did not start, and gains nothing when there is
// no editor at all.
bool startTextEditor(const QString& file, const QString& folder, QList<StartFailure>& failures);

} // namespace platform
