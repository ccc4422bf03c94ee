#pragma once

// A tiny text shape, written to a file for a test: one level of one sub-object with two trilists,
// two shaders ("TexDiff", "BlendATexDiff"), one image, two nodes (MAIN and a door, which the one
// animation slides) and a sphere at (0, 1, 2) with radius 3.

#include <QByteArray>
#include <QString>

namespace orbicam::test {

// The text of the shape (the line after the signature on).
QString fixtureShapeText();

// A file's bytes: UTF-16LE with a byte-order mark, "SIMISA@@@@@@@@@@" + `signatureTail` on the
// first line, then `body`.
QByteArray textShapeFile(const QString& body, const QString& signatureTail = QStringLiteral("JINX0s1t______"));

// Writes bytes to folder/name; returns the path.
QString writeFile(const QString& folder, const QString& name, const QByteArray& bytes);

} // namespace orbicam::test
