#include "viewport/shape/load_buffers.h"

#include <utility>

namespace orbicam {

namespace {

// Two: a text shape's load holds its text and its binary form at once.
constexpr int kKeptBuffers = 2;
// Room beyond the size asked for: a buffer whose start moved forward (a file's header dropped
// without a copy) still holds as much when it comes back. Pages never written cost nothing.
constexpr qsizetype kSlack = 4096;

QByteArray (&keptBuffers())[kKeptBuffers]
{
    thread_local QByteArray buffers[kKeptBuffers];
    return buffers;
}

qsizetype usable(const QByteArray& buffer)
{
    return buffer.capacity() - kSlack;
}

} // namespace

QByteArray takeLoadBuffer(qsizetype size)
{
    // The smallest kept buffer that holds `size`, so that a larger one stays for a larger load.
    QByteArray* best = nullptr;
    for (QByteArray& slot : keptBuffers())
        if (!slot.isNull() && usable(slot) >= size && (!best || slot.capacity() < best->capacity()))
            best = &slot;
    QByteArray taken;
    if (best)
        taken = std::exchange(*best, QByteArray());
    else
        taken.reserve(size + kSlack);
    taken.resize(size);
    return taken;
}

void keepLoadBuffer(QByteArray& buffer)
{
    QByteArray released = std::exchange(buffer, QByteArray());
    if (released.isNull() || !released.isDetached() || released.capacity() > kLargestKeptBuffer)
        return;
    // An empty place, else the place of the smallest kept buffer, if this one is larger.
    QByteArray* place = nullptr;
    for (QByteArray& slot : keptBuffers()) {
        if (slot.isNull()) {
            place = &slot;
            break;
        }
        if (!place || slot.capacity() < place->capacity())
            place = &slot;
    }
    if (place->isNull() || place->capacity() < released.capacity())
        *place = std::move(released);
}

} // namespace orbicam
