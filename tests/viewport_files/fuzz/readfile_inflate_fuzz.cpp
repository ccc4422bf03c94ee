// A simulator file's bytes through the header rules and the inflation of readFile.

#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "viewport/shape/compress_zit.h"
#include "viewport/shape/sim_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(size));
    QByteArray data;
    orbicam::simFileData(file, data);
    // The stream alone, with a buffer of the input's own size.
    QByteArray stream(file);
    orbicam::CompressZIt zit;
    zit.DecompressData(stream, qint32(size));
    return 0;
}
