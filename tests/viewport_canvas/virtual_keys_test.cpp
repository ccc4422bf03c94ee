/*
 * Tests how Qt key events become the Windows-style codes carried by the canvas's KeyDown, KeyUp
 * and KeyPress signals. virtualKeyOf maps a Qt key, its modifiers and a native scan code to a
 * virtual-key code. keyAsciiOf turns an event's text into byte codes of the system code page. The
 * last test sends real events to a hosted canvas and checks the signal arguments.
 */
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "viewport/canvas/virtual_keys.h"

// The codes of KeyDown, KeyUp and KeyPress as hosts compare them.
using namespace orbicam;

// A shifted character maps to the key it shares a keycap with, so Exclam gives the code of 1 and
// Colon the code of semicolon. With the keypad modifier, digits and operators get keypad codes,
// while Enter, Home, Clear, Insert and Delete keep the main block's codes. Scan code 94 alone
// picks the extra European key, whatever Qt key and modifier come with it.
TEST(VirtualKeys, EveryKeyOfAKeyboardHasItsWindowsCode)
{
    const Qt::KeyboardModifiers none, shift = Qt::ShiftModifier, pad = Qt::KeypadModifier;
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        qint16 code;
        // Left at zero for every case that does not depend on the physical key.
        quint32 scanCode = 0;
    } const cases[] = {
        // Letters, digits and function keys.
        {Qt::Key_A, none, 0x41}, {Qt::Key_Z, shift, 0x5A}, {Qt::Key_0, none, 0x30}, {Qt::Key_9, none, 0x39},
        {Qt::Key_F1, none, 0x70}, {Qt::Key_F12, none, 0x7B}, {Qt::Key_F24, none, 0x87},
        // Shifted digits keep the digit's code.
        {Qt::Key_Exclam, shift, 0x31}, {Qt::Key_At, shift, 0x32}, {Qt::Key_ParenRight, shift, 0x30},
        {Qt::Key_Asterisk, shift, 0x38},
        // The numeric keypad: digits and operators of its own, Enter and navigation as the main block's.
        {Qt::Key_0, pad, 0x60}, {Qt::Key_7, pad, 0x67}, {Qt::Key_9, pad, 0x69}, {Qt::Key_Asterisk, pad, 0x6A},
        {Qt::Key_Plus, pad, 0x6B}, {Qt::Key_Minus, pad, 0x6D}, {Qt::Key_Period, pad, 0x6E},
        {Qt::Key_Slash, pad, 0x6F}, {Qt::Key_Enter, pad, 0x0D}, {Qt::Key_Home, pad, 0x24},
        {Qt::Key_Clear, pad, 0x0C}, {Qt::Key_Insert, pad, 0x2D}, {Qt::Key_Delete, pad, 0x2E},
        // Punctuation, unshifted and shifted.
        {Qt::Key_Semicolon, none, 0xBA}, {Qt::Key_Colon, shift, 0xBA}, {Qt::Key_Equal, none, 0xBB},
        {Qt::Key_Plus, shift, 0xBB}, {Qt::Key_Comma, none, 0xBC}, {Qt::Key_Less, shift, 0xBC},
        {Qt::Key_Minus, none, 0xBD}, {Qt::Key_Underscore, shift, 0xBD}, {Qt::Key_Period, none, 0xBE},
        {Qt::Key_Slash, none, 0xBF}, {Qt::Key_Question, shift, 0xBF}, {Qt::Key_QuoteLeft, none, 0xC0},
        {Qt::Key_AsciiTilde, shift, 0xC0}, {Qt::Key_BracketLeft, none, 0xDB}, {Qt::Key_Backslash, none, 0xDC},
        {Qt::Key_Bar, shift, 0xDC}, {Qt::Key_BraceRight, shift, 0xDD}, {Qt::Key_Apostrophe, none, 0xDE},
        {Qt::Key_QuoteDbl, shift, 0xDE},
        // The European key beside left Shift, whatever it types.
        {Qt::Key_Less, none, 0xE2, 94}, {Qt::Key_Bar, Qt::AltModifier, 0xE2, 94},
        // Modifiers, locks and the Windows keys.
        {Qt::Key_Shift, shift, 0x10}, {Qt::Key_Control, Qt::ControlModifier, 0x11}, {Qt::Key_Alt, none, 0x12},
        {Qt::Key_AltGr, none, 0x12}, {Qt::Key_CapsLock, none, 0x14}, {Qt::Key_NumLock, none, 0x90},
        {Qt::Key_ScrollLock, none, 0x91}, {Qt::Key_Meta, none, 0x5B}, {Qt::Key_Super_R, none, 0x5C},
        {Qt::Key_Menu, none, 0x5D},
        // Editing and navigation.
        {Qt::Key_Backspace, none, 0x08}, {Qt::Key_Tab, none, 0x09}, {Qt::Key_Backtab, shift, 0x09},
        {Qt::Key_Return, none, 0x0D}, {Qt::Key_Escape, none, 0x1B}, {Qt::Key_Space, none, 0x20},
        {Qt::Key_PageUp, none, 0x21}, {Qt::Key_PageDown, none, 0x22}, {Qt::Key_End, none, 0x23},
        {Qt::Key_Left, none, 0x25}, {Qt::Key_Down, none, 0x28}, {Qt::Key_Insert, none, 0x2D},
        {Qt::Key_Delete, none, 0x2E}, {Qt::Key_Pause, none, 0x13}, {Qt::Key_Print, none, 0x2C},
        // Browser and media keys.
        {Qt::Key_Back, none, 0xA6}, {Qt::Key_VolumeMute, none, 0xAD}, {Qt::Key_MediaTogglePlayPause, none, 0xB3},
        // A key without a code of its own.
        {Qt::Key_Adiaeresis, none, kNoVirtualKey}, {Qt::Key_unknown, none, kNoVirtualKey},
    };
    for (const Case& c : cases)
        EXPECT_EQ(virtualKeyOf(c.key, c.modifiers, c.scanCode), c.code)
            << QKeySequence(c.key).toString().toStdString() << " " << int(c.modifiers);
}

// The codes assume a Windows-1252 system code page: the euro sign typed with AltGr, which arrives
// as Ctrl+Alt, gives 0x80, and é gives 0xE9. A character outside the page gives a single '?', even
// the emoji that takes two UTF-16 code units. Delete's 0x7F, an Alt-modified letter and a key with
// no text give no code at all, while Ctrl+A keeps its control code 1.
TEST(VirtualKeys, KeyPressGivesTheCharactersInTheSystemCodePage)
{
    const Qt::KeyboardModifiers none;
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        QVector<qint16> codes;
    } const cases[] = {
        {Qt::Key_A, none, QStringLiteral("a"), {97}},
        {Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("\u20AC"), {0x80}}, // AltGr types
        {Qt::Key_Eacute, none, QStringLiteral("\u00E9"), {0xE9}},
        {Qt::Key_Z, none, QStringLiteral("\u0436"), {'?'}},            // not in the code page
        {Qt::Key_unknown, none, QStringLiteral("\U0001F600"), {'?'}},  // one character, two code units
        {Qt::Key_Return, none, QStringLiteral("\r"), {13}},
        {Qt::Key_Escape, none, QStringLiteral("\x1b"), {27}},
        {Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"), {1}},
        {Qt::Key_Delete, none, QStringLiteral("\x7f"), {}},
        {Qt::Key_A, Qt::AltModifier, QStringLiteral("a"), {}},
        {Qt::Key_Left, none, QString(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyAsciiOf(c.key, c.modifiers, c.text), c.codes) << c.text.toStdString();
}

// Keypad 5 gives virtual code 0x65 for both KeyDown and KeyUp, while KeyPress carries the
// character '5'. The events go straight to the canvas through sendEvent, so focus plays no part.
TEST(VirtualKeys, TheControlsKeyEventsCarryTheCodes)
{
    CanvasHost host;
    sfCanvas& c = *host.canvas;
    QSignalSpy downs(&c, &sfCanvas::KeyDown), presses(&c, &sfCanvas::KeyPress), ups(&c, &sfCanvas::KeyUp);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5"));
    QApplication::sendEvent(&c, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5"));
    QApplication::sendEvent(&c, &release);
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs.at(0).at(0).value<qint16>(), 0x65);
    ASSERT_EQ(presses.count(), 1);
    EXPECT_EQ(presses.at(0).at(0).value<qint16>(), qint16('5'));
    ASSERT_EQ(ups.count(), 1);
    EXPECT_EQ(ups.at(0).at(0).value<qint16>(), 0x65);
}
