#include "viewport/shape/compress_zit.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/codepage.h"
#include "platform/prompts.h"

namespace orbicam {
namespace {

constexpr qint64 kFirstInflateChunk = 1 << 20;
constexpr int kMessageBufferSize = 256;

// Compresses n bytes into a fresh buffer of compressBound(n) bytes; on Z_OK `out` holds the stream.
int compressBytes(const char* in, qint64 n, QByteArray& out)
{
    const qint64 bound = CompressZIt::compressBound(n);
    if (n < 0 || quint64(bound) > std::numeric_limits<uLong>::max())
        return Z_MEM_ERROR;
    out.resize(bound);
    uLongf length = uLongf(bound);
    const int rc = compress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(in),
                            uLong(n));
    if (rc == Z_OK)
        out.truncate(qsizetype(length));
    return rc;
}

// uncompress() into a buffer of `limit` bytes, with the same results, but the buffer grows with the
// output instead of being reserved whole: a size field is outside input and may claim anything.
int inflateBytes(const QByteArray& in, qint64 limit, QByteArray& out)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return Z_MEM_ERROR;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    stream.avail_in = uInt(in.size());
    qint64 capacity = std::min(limit, std::max<qint64>(kFirstInflateChunk, qint64(in.size()) * 16));
    out.resize(capacity);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(capacity);
    int rc = Z_OK;
    do {
        const qint64 produced = qint64(stream.total_out);
        if (stream.avail_out == 0 && produced < limit) {
            capacity = std::min(limit, capacity * 2);
            out.resize(capacity);
            stream.next_out = reinterpret_cast<Bytef*>(out.data()) + produced;
            stream.avail_out = uInt(std::min<qint64>(capacity - produced, std::numeric_limits<uInt>::max()));
        }
        rc = inflate(&stream, Z_NO_FLUSH);
    } while (rc == Z_OK);
    const qint64 produced = qint64(stream.total_out);
    inflateEnd(&stream);
    if (rc == Z_STREAM_END) {
        out.truncate(qsizetype(produced));
        return Z_OK;
    }
    out.clear();
    if (rc == Z_NEED_DICT)
        return Z_DATA_ERROR;
    // No progress with room left in the buffer: the stream ended early.
    if (rc == Z_BUF_ERROR && produced < limit)
        return Z_DATA_ERROR;
    return rc;
}

} // namespace

QString CompressZIt::WinAPIError(qint32 lLastDLLError)
{
    // Whether the system has a text is asked apart from the text: in another language than English
    // the made-up text for an unknown number ("Unknown error <n>") is translated as well.
    if (!strerrordesc_np(lLastDLLError))
        return {};
    char buffer[kMessageBufferSize] = {};
    // The GNU strerror_r may return a static text instead of filling the buffer.
    const char* text = strerror_r(lLastDLLError, buffer, sizeof buffer);
    if (!text)
        return {};
    return QString::fromLocal8Bit(text).left(kMessageBufferSize - 1);
}

void CompressZIt::About() const
{
    const QString credits = QStringLiteral("Compression and inflation by the zlib library, version %1.\n"
                                           "zlib is the work of its authors, shared under the zlib licence.")
                                .arg(QLatin1String(zlibVersion()));
    platform::prompts().messageBox(nullptr, credits, platform::vbOKOnly | platform::vbInformation,
                                   QStringLiteral("CompressZIt"));
}

qint64 CompressZIt::compressBound(qint64 n)
{
    // The default rounding mode rounds halves to the even neighbour.
    return qint64(std::nearbyint(double(n) * 0.01 + double(n) + 12.0));
}

qint32 CompressZIt::CompressData(QByteArray& TheData)
{
    if (TheData.size() < 2)
        return Z_OK;
    compressedSize_ = 0;
    originalSize_ = qint32(TheData.size());
    QByteArray out;
    const int rc = compressBytes(TheData.constData(), TheData.size(), out);
    if (rc == Z_OK) {
        compressedSize_ = qint32(out.size());
        TheData = out;
    }
    return rc;
}

qint32 CompressZIt::CompressString(QString& TheString)
{
    compressedSize_ = 0;
    const QByteArray ansi = platform::toAnsi(TheString);
    originalSize_ = qint32(ansi.size());
    QByteArray out;
    const int rc = compressBytes(ansi.constData(), ansi.size(), out);
    if (rc == Z_OK) {
        compressedSize_ = qint32(out.size());
        TheString = platform::fromAnsi(out);
    } else {
        originalSize_ = 0;
    }
    return rc;
}

qint32 CompressZIt::DecompressData(QByteArray& TheData, qint32 OrigSize)
{
    if (TheData.size() < 2)
        return Z_OK;
    compressedSize_ = qint32(TheData.size());
    originalSize_ = 0;
    QByteArray out;
    const int rc = inflateBytes(TheData, std::max<qint64>(0, qint64(OrigSize) + 1), out);
    if (rc == Z_OK) {
        originalSize_ = qint32(out.size());
        TheData = out;
    } else {
        compressedSize_ = 0;
    }
    return rc;
}

qint32 CompressZIt::DecompressString(QString& TheString, qint32 OrigSize)
{
    const QByteArray ansi = platform::toAnsi(TheString);
    compressedSize_ = qint32(ansi.size());
    originalSize_ = 0;
    QByteArray out;
    const int rc = inflateBytes(ansi, std::max<qint64>(0, qint64(OrigSize) + 1), out);
    if (rc == Z_OK) {
        TheString = platform::fromAnsi(out);
        originalSize_ = qint32(TheString.size());
    } else {
        compressedSize_ = 0;
    }
    return rc;
}

QString zlibResultText(int code)
{
    switch (code) {
    case Z_OK:
        return QStringLiteral("No error");
    case Z_DATA_ERROR:
        return QStringLiteral("The compressed data is damaged");
    case Z_BUF_ERROR:
        return QStringLiteral("The data is larger than the size its file header gives");
    case Z_MEM_ERROR:
        return QStringLiteral("Not enough memory to inflate the data");
    case Z_STREAM_ERROR:
        return QStringLiteral("zlib was called with an invalid stream");
    case Z_VERSION_ERROR:
        return QStringLiteral("The zlib library has an incompatible version");
    default:
        return QStringLiteral("zlib error");
    }
}

} // namespace orbicam
