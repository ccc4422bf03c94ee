#pragma once

#include <QByteArray>

// The bytes a run of values holds (a std::vector, or a shape's run of indices), to compare whole.
template <typename Run>
QByteArray bytesOf(const Run& values)
{
    return QByteArray(reinterpret_cast<const char*>(values.data()), qsizetype(values.size() * sizeof(*values.data())));
}
