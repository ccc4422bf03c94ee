#pragma once

#include <QString>
#include <QVector>
#include <Qt>
#include <QtGlobal>

// The key codes of the control's key events: Windows virtual-key codes, which hosts compare
// (vbKeyA = 65, vbKeyF1 = 112, vbKeyNumpad0 = 96 ...), and the characters of KeyPress in the
// system code page.
namespace orbicam {

// What a key reports where no virtual-key code of its own exists, as Windows reports such keys.
inline constexpr qint16 kNoVirtualKey = 0xFF;

// The virtual-key code of a key: `key` and `modifiers` as Qt reports them (the keypad modifier
// tells the numeric keypad's keys from the main block's), `nativeScanCode` the window system's key
// number (0 when unknown). Punctuation keys give the codes of their places on a US keyboard, shifted
// or not; the numeric keypad gives its own codes for digits and operators.
qint16 virtualKeyOf(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode = 0);

// The KeyPress codes of a key's text: one per character, in Windows-1252, '?' for a character the
// code page lacks. Keys that type no character there give none: the Delete key and keys pressed
// with Alt alone (Alt with Ctrl is AltGr, which types).
QVector<qint16> keyAsciiOf(int key, Qt::KeyboardModifiers modifiers, const QString& text);

} // namespace orbicam
