#pragma once

#include <QByteArray>
#include <QString>

// The program's 8-bit code page is Windows-1252: every "ANSI" file it reads or writes goes through here.
namespace platform {

// Decodes Windows-1252 bytes. The five bytes the code page leaves unassigned (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 control of the same value, as Windows itself does.
QString fromAnsi(const QByteArray& bytes);

// Encodes to Windows-1252; characters outside the code page become '?', as Windows does by default.
QByteArray toAnsi(const QString& text);

} // namespace platform
