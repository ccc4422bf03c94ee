#pragma once

#include <QByteArray>
#include <QString>

// The outside compiler that turns object XML into the game's object file. It is not built here:
// the program relies only on this: started with the path of an object XML file as its one
// argument, it writes the object file into the same folder and ends.
namespace editor {

// The compiler's file name in the program folder.
inline constexpr char kOutsideCompilerName[] = "datsmith";

// The program folder (ending with the separator) followed by the compiler's name.
QString OutsideCompilerPath(const QString& programFolder);

// Starts the compiler at compilerPath on xmlPath (an argument list, no shell) and waits for it to
// end; the window keeps painting meanwhile but takes no input. Its exit code is not examined. False
// with `error` when it cannot be started.
bool RunOutsideCompiler(const QString& compilerPath, const QString& xmlPath, QString* error);

// Writes a fresh file at path for the compiler to read, readable only by this user. Whatever stood
// at that name goes first and the new file is created exclusively, so a link planted under the name
// is replaced, never written through. A failed write leaves nothing behind.
bool WriteCompilerInput(const QString& path, const QByteArray& bytes, QString* error);

// Whether path holds an object file the compiler left for this user: a regular file (not a link)
// owned by the user who runs the program.
bool IsCompilerOutput(const QString& path);

// Moves the object file over target so that target is replaced in one step: renamed where both
// lie on one file system, otherwise copied beside target and renamed over it, then removed. On
// failure target is as it was and `error` says why.
bool MoveObjectFile(const QString& from, const QString& target, QString* error);

} // namespace editor
