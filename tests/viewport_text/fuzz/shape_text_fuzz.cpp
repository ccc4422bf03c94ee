// Text shapes from any bytes: the input is a whole file, whose data after the 16-byte header is
// checked for the signature and converted. A conversion that succeeds must have written one
// complete token from byte 16 to the end, which the binary walk then reads.
#include <QByteArray>
#include <cstdint>
#include <cstring>

#include "viewport/shape/shape_binary.h"
#include "viewport/shape/shape_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 16)
        return 0;
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char*>(data) + 16, qsizetype(size - 16));
    if (!orbicam::hasTextShapeSignature(text))
        return 0;
    QByteArray binary;
    orbicam::TextShapeError error;
    if (!orbicam::convertTextShape(text, binary, error)) {
        if (error.number <= 0 || error.description.isEmpty())
            __builtin_trap();
        return 0;
    }
    std::uint32_t length = 0;
    if (binary.size() < 16 + 9)
        __builtin_trap();
    std::memcpy(&length, binary.constData() + 20, 4);
    if (qsizetype(length) != binary.size() - 16 - 8)
        __builtin_trap();
    orbicam::ShapeData model;
    orbicam::parseBinaryShape(binary, model);
    return 0;
}
