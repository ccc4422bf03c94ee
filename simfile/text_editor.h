#pragma once

#include <QString>
#include <QStringList>

// The desktop's text editor, started on a file with an argument list (never through a shell).
namespace quillset {

struct EditorCommand {
    QString program;
    QStringList arguments;
};

// The Exec line of a desktop entry split into its arguments, with the file field codes (%f %F %u
// %U) replaced by `file` and the other field codes dropped; a line without a file code gets the
// file as its last argument.
EditorCommand commandFromDesktopExec(const QString& exec, const QString& file);

// The command that opens `file` in the desktop's text editor: the default application for plain
// text, else the first well-known graphical editor found on the search path. Empty program when
// there is none.
EditorCommand textEditorCommand(const QString& file);

} // namespace quillset
