#pragma once

#include <QByteArray>
#include <QString>

#include "viewport/shape/shape_binary.h"

namespace orbicam {

// Text shapes: a UTF-16LE file of bracketed tokens. The text is converted, token by token, into
// the binary token form that the binary walk reads, so both forms load through the same code.

// The first token of a text shape's data (the file from byte 16 on).
inline constexpr char kTextShapeSignature[] = "@@@@@@@@@JINX0s1t______";

// Why a conversion stopped: a standard error number, a description naming the token and line, and
// the byte offset in the data. Reported like a failed walk: "Error " + number + " - " + description.
using TextShapeError = ShapeError;

// Standard error numbers of a failed conversion.
enum TextShapeErrorNumber {
    kTextInvalidArgument = 5,   // a character above 255, no signature
    kTextOverflow = 6,          // a value, label or string too large for its field
    kTextSubscriptOutOfRange = 9, // more values than the token's grammar allows
    kTextTypeMismatch = 13,     // a value that is not a number of the expected kind
    kTextOutOfStackSpace = 28,  // tokens nested too deep
    kTextInputPastEnd = 62,     // the text ends before a token's closing parenthesis
};

// How deep tokens may nest. Shapes nest about a dozen levels; the cap keeps hostile text from
// exhausting the stack.
inline constexpr int kMaxTextTokenDepth = 64;

// True when the first token of `data` (the file after its 16-byte header, taken as 16-bit code
// units) is exactly kTextShapeSignature.
bool hasTextShapeSignature(const QByteArray& data);

// Converts text shape data (the file after its 16-byte header) into the binary token form: bytes
// 0 to 15 are the data's own first 16 bytes, and the shape's top token, written exactly as a binary
// shape holds it, fills the rest. False with `error` set when the data lacks the signature or the
// text cannot be converted; `binary` is then unspecified.
bool convertTextShape(const QByteArray& data, QByteArray& binary, TextShapeError& error);

} // namespace orbicam
