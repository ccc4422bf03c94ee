#pragma once

// Large buffers a load needs only while it runs (a file's bytes, a text shape's binary form), kept
// for the next load instead of being given back to the system. Fresh memory costs a page fault per
// page touched, and on a virtual machine that costs more than reading and converting the bytes: a
// 3 MB text shape read into fresh pages takes longer than its whole conversion.
//
// Each thread keeps its own few buffers; one larger than kLargestKeptBuffer is let go of.

#include <QByteArray>
#include <QtGlobal>

namespace orbicam {

constexpr qsizetype kLargestKeptBuffer = qsizetype(16) << 20;

// A buffer of `size` bytes (contents unspecified), a kept one when one is large enough.
QByteArray takeLoadBuffer(qsizetype size);

// Keeps `buffer` for a later takeLoadBuffer when no one else holds it and it is not too large;
// `buffer` is empty on return either way.
void keepLoadBuffer(QByteArray& buffer);

} // namespace orbicam
