// Binary shape data through the walk, which needs no device. A whole simulator file (a real .s) is
// read first; other input is taken as the data that readFile gives.

#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "viewport/shape/shape_binary.h"
#include "viewport/shape/sim_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(size));
    if (data.startsWith("SIMISA@")) {
        QByteArray inflated;
        if (orbicam::simFileData(data, inflated) != 0)
            return 0;
        data = inflated;
    }
    orbicam::ShapeData shape;
    const orbicam::ShapeError error = orbicam::parseBinaryShape(data, shape);
    // A walk that fails says why.
    if (!error.ok() && (error.number <= 0 || error.description.isEmpty()))
        __builtin_trap();
    return 0;
}
