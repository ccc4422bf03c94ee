#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "platform/gui/desktop_entry.h"

namespace platform {

struct ProgramCall {
    QString program;
    QStringList arguments;
};

// The program and arguments that open one document with an application: its Exec unquoted and
// its field codes filled in (%f %F the file's path, %u %U its file:// URL, %i "--icon" and the
// icon, %c the name, %k the entry's file, %% a percent sign, the old %d %D %n %N %v %m dropped);
// with no file code the path comes last. file is an absolute path. Empty for an Exec that breaks
// the format's rules (unbalanced quotes, a reserved character outside quotes, an unknown field
// code, a field code inside quotes, more than one file code), since any reading of it would be a
// guess.
std::optional<ProgramCall> execCall(const DesktopEntry& entry, const QString& file);
// The program file a command names: a path as it stands, a bare name looked up in PATH. Empty
// when there is no such executable file.
QString findProgram(const QString& program);
// Starts the application on the document, with no shell between, in folder (the entry's own
// working folder when empty). False when its Exec is unusable or the program does not start.
bool startApplication(const DesktopEntry& entry, const QString& file, const QString& folder);

} // namespace platform
