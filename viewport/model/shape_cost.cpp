#include "viewport/model/shape_cost.h"

#include <algorithm>

#include "platform/d3d/pixel_formats.h"

namespace orbicam {

using namespace d3d;

namespace {

// Measured on the GL device over llvmpipe (bench_hostile_files_gl), rounded up: memory at the height
// of a load and its first draw, time from the start of the load to the end of the first draw.
constexpr qint64 kGeometryCopies = 3;          // the shape's arrays, the device's copy, the driver's
constexpr qint64 kBufferObjectBytes = 200;     // a buffer's object, its place in a GL buffer, a state block
constexpr qint64 kVertexNanoseconds = 50;      // read, sent, transformed
constexpr qint64 kIndexNanoseconds = 80;       // read, sent, its third of a small triangle drawn
constexpr qint64 kTrilistNanoseconds = 4'500;  // its buffer made; at the first draw its state block
                                               // recorded and one draw call (2 to 4 µs)
constexpr qint64 kReadNanosecondsPerByte = 5;  // a texture file's data inflated (4.4)
constexpr qint64 kTexelNanoseconds = 50;       // a top-image pixel decoded, filtered into six levels and
                                               // sent: 34 for colour planes, 47 for DXT1 blocks decoded
                                               // and encoded again
constexpr qint64 kNameNanoseconds = 1'000;     // a texture name checked and looked up in the folders
                                               // listed (0.5 to 1.2 µs)
constexpr qint64 kFolderNanoseconds = 50'000;  // a folder opened and listed (30 to 60 µs)
constexpr qint64 kEntryNanoseconds = 3'000;    // an entry of a listed folder read and kept (1.3 to 2.5 µs)
constexpr qint64 kEntryBytes = 200;            // an entry kept: its name as it stands and case-folded
constexpr qint64 kOpenNanoseconds = 50'000;    // a texture file opened and its texture made, beside its
                                               // data and pixels (40 µs)

constexpr qint64 kMegabyte = qint64(1) << 20;

} // namespace

ShapeCost vertexBufferCost(const SubObject& subObject)
{
    const qint64 vertices = qint64(subObject.vertices.size());
    if (vertices == 0)
        return {};
    return {kBufferObjectBytes + vertices * qint64(sizeof(ModelVertex)) * kGeometryCopies,
            vertices * kVertexNanoseconds};
}

ShapeCost trilistCost(const Trilist& trilist)
{
    const qint64 indices = std::max<qint64>(trilist.indexCount, 0);
    return {kBufferObjectBytes + qint64(sizeof(Trilist)) + indices * qint64(sizeof(quint16)) * kGeometryCopies,
            kTrilistNanoseconds + indices * kIndexNanoseconds};
}

qint64 textureReadNanoseconds(qint64 dataBytes) { return dataBytes * kReadNanosecondsPerByte; }

ShapeCost lookupCost(const platform::CaseBlindFolders::Work& work)
{
    return {work.entries * kEntryBytes,
            work.names * kNameNanoseconds + work.folders * kFolderNanoseconds + work.entries * kEntryNanoseconds};
}

TextureCost textureCost(const AceImage& image, qint64 dataBytes, D3DFORMAT format, UINT width, UINT height,
                        UINT levels)
{
    TextureCost cost;
    qint64 firstLevel = 0;
    for (UINT level = 0, w = width, h = height; level < levels; ++level) {
        const qint64 bytes = qint64(SurfacePitch(format, w)) * SurfaceRows(format, h);
        if (level == 0)
            firstLevel = bytes;
        cost.kept.bytes += bytes;
        if (w == 1 && h == 1)
            break; // the chain ends here, whatever was asked
        w = std::max(1u, w / 2);
        h = std::max(1u, h / 2);
    }
    const qint64 pixels = qint64(image.width) * image.height;
    cost.kept.nanoseconds = pixels * kTexelNanoseconds;
    const bool blocks = format == D3DFMT_DXT1 && image.source == AceSource::Dxt1;
    // The data is let go of once decoded: the height is the larger of data and picture, or of
    // picture and first level.
    const qint64 picture = blocks ? 0 : aceDecodedBytes(image);
    cost.passingBytes = blocks ? dataBytes + firstLevel : picture + std::max(dataBytes, firstLevel);
    cost.sentBytes = firstLevel;
    return cost;
}

bool ShapeBudget::take(const ShapeCost& kept, qint64 passingBytes, qint64 sentBytes)
{
    const qint64 sent = std::max(largestSent_, sentBytes);
    if (taken_.bytes + kept.bytes + std::max(passingBytes, sent) > bound_.bytes ||
        taken_.nanoseconds + kept.nanoseconds > bound_.nanoseconds)
        return false;
    taken_ += kept;
    largestSent_ = sent;
    return true;
}

void ShapeBudget::lookedUp(const platform::CaseBlindFolders::Work& work)
{
    const ShapeCost cost = lookupCost(work);
    taken_ += {cost.bytes - lookups_.bytes, cost.nanoseconds - lookups_.nanoseconds};
    lookups_ = cost;
}

bool ShapeBudget::openFile()
{
    if (files_ == kMaxShapeTextureFiles)
        return false;
    ++files_;
    taken_.nanoseconds += kOpenNanoseconds;
    return true;
}

qint64 ShapeBudget::dataRoom(qint64 fileBytes) const
{
    if (taken_.nanoseconds >= bound_.nanoseconds)
        return 0;
    return std::max<qint64>(0, bound_.bytes - taken_.bytes - fileBytes);
}

void ShapeBudget::leaveOut(const QString& fName, LeftOut why)
{
    if (!firstLeftOut_.isEmpty())
        return;
    firstLeftOut_ = fName;
    firstLeftOutWhy_ = why;
}

QString ShapeBudget::beyond() const
{
    return QStringLiteral("more than one shape may (%1 MB at the height of its load, %2 s to load and draw)")
        .arg(QString::number(double(bound_.bytes) / double(kMegabyte), 'g', 3))
        .arg(double(bound_.nanoseconds) / 1e9);
}

QString ShapeBudget::textureReport() const
{
    if (firstLeftOut_.isEmpty())
        return {};
    if (firstLeftOutWhy_ == LeftOut::Files)
        return ShapeError{kOutOfMemory,
                          QStringLiteral("Out of memory: the shape's textures are more files than one shape may "
                                         "open (%1); this texture and the files after it are left out: %2")
                              .arg(kMaxShapeTextureFiles)
                              .arg(firstLeftOut_)}
            .info();
    return ShapeError{kOutOfMemory,
                      QStringLiteral("Out of memory: the shape's textures would cost %1; this texture and any "
                                     "others that do not fit are left out: %2")
                          .arg(beyond(), firstLeftOut_)}
        .info();
}

ShapeError ShapeBudget::geometryRefusal() const
{
    return {kOutOfMemory,
            QStringLiteral("Out of memory: the shape's geometry would cost %1; it is loaded as far as it fits")
                .arg(beyond())};
}

} // namespace orbicam
