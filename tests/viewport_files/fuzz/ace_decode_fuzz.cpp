// ACE data through the decoder. A whole simulator file (a real .ace) is read first; other input is
// taken as the data that readFile gives.

#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "viewport/shape/ace_file.h"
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
    const orbicam::AceImage image = orbicam::decodeAce(data);
    if (image.status == orbicam::AceStatus::Decoded && image.bgra.size() != qsizetype(image.width) * image.height * 4)
        __builtin_trap();
    return 0;
}
