#pragma once

// What one shape's load may cost the running program, and what each thing the load makes costs.
//
// Memory is counted at its height: what the load keeps together (the shape's own arrays, each
// buffer and texture level as the device and its driver hold them, what each trilist costs besides
// its indices: the device's buffer object, its place in a GL buffer and its state block), and what
// passes through on the way (while a texture is read and made its file's data, the picture it is
// decoded into and a level; at the first draw a level sent to the driver). Time is that of reading
// and making the textures and buffers and of the first draw, which records a state block for each
// trilist and sends the textures and buffers to the driver.
//
// The figures were measured on the GL device over Mesa's llvmpipe, whose copies of textures and
// buffers lie in the program's own memory: a texture level is held once (the device's copy until
// the first draw sends it, the driver's after; backend.h), geometry three times (the shape's
// arrays, the device's copy, the driver's).

#include <QString>
#include <QtGlobal>

#include "platform/case_blind_path.h"
#include "platform/d3d/d3d8_types.h"
#include "viewport/shape/ace_file.h"
#include "viewport/shape/shape_binary.h"
#include "viewport/shape/shape_data.h"

namespace orbicam {

struct ShapeCost {
    qint64 bytes = 0;
    qint64 nanoseconds = 0;

    ShapeCost& operator+=(const ShapeCost& other)
    {
        bytes += other.bytes;
        nanoseconds += other.nanoseconds;
        return *this;
    }
};

// What one shape's load may take. Beside what the converter holds before a shape is opened (about
// 110 MB), a shape within it opens in under 5 s and 600 MB at its height. Real shapes take a few MB
// and a few tens of milliseconds (a locomotive's five textures of 512 × 512 about 7 MB, 60 ms).
constexpr ShapeCost kShapeCostBound{qint64(384) << 20, 2'500'000'000};

// Texture files one shape's load may open: far more than real shapes name (a locomotive five, the
// largest a few dozen), few enough that opening them all from a cold disk stays within the bound.
// The textures of files beyond are left out, as are those beyond the cost.
constexpr qint32 kMaxShapeTextureFiles = 1024;

// "Out of memory", as the system numbers it: a load refused for its cost.
constexpr qint32 kOutOfMemory = 7;

// A sub-object's vertex buffer, and a trilist with its index buffer.
ShapeCost vertexBufferCost(const SubObject& subObject);
ShapeCost trilistCost(const Trilist& trilist);

// Reading a texture file whose data inflated to dataBytes, whatever comes of it.
qint64 textureReadNanoseconds(qint64 dataBytes);

// Looking up texture names: each name, each folder listed and the entries it holds (kept until the
// textures are made).
ShapeCost lookupCost(const platform::CaseBlindFolders::Work& work);

// A texture of an image (Described), as it is made: `kept`, the levels of a texture of that size
// and format, and the time to decode and make them; `passingBytes`, at the height of its making,
// the picture it is decoded into (none when DXT1 blocks go to a DXT1 texture as they stand) or the
// file's data, together with its first level; `sentBytes`, its first level again, which passes
// twice (the device's copy and the driver's) when the first draw sends it.
struct TextureCost {
    ShapeCost kept;
    qint64 passingBytes = 0;
    qint64 sentBytes = 0;
};
TextureCost textureCost(const AceImage& image, qint64 dataBytes, d3d::D3DFORMAT format, d3d::UINT width,
                        d3d::UINT height, d3d::UINT levels);

// What one shape's load has taken of its bound. The geometry is set aside first (the shape is what
// is drawn); the textures take what it leaves, one by one, and a texture that does not fit is left
// out and the first such remembered. Looking a texture up and opening its file are spent whatever
// comes of them, and at most kMaxShapeTextureFiles files are opened.
class ShapeBudget {
public:
    enum class LeftOut {
        Cost,  // its texture would go beyond the bound
        Files, // its file would be one more than a shape may open
    };

    explicit ShapeBudget(const ShapeCost& bound) : bound_(bound) {}

    // Whether `kept`, with passingBytes more on the way, fits beside what is taken, and beside all
    // that is taken with what the first draw sends at a time (sentBytes, or a level of an earlier
    // texture); it is then taken.
    bool take(const ShapeCost& kept, qint64 passingBytes = 0, qint64 sentBytes = 0);
    // Time spent whether or not anything came of it.
    void spend(qint64 nanoseconds) { taken_.nanoseconds += nanoseconds; }
    // The lookups' work so far: what it has cost since the last call is spent.
    void lookedUp(const platform::CaseBlindFolders::Work& work);
    // One more texture file to open: false, and nothing spent, once the shape has opened
    // kMaxShapeTextureFiles.
    bool openFile();
    // Whether the time or the memory is all taken: nothing more is worth looking up.
    bool spent() const { return taken_.nanoseconds >= bound_.nanoseconds || taken_.bytes >= bound_.bytes; }
    // Bytes the data of a texture file of that size may inflate to beside it and what is taken;
    // none once no time is left.
    qint64 dataRoom(qint64 fileBytes) const;
    const ShapeCost& taken() const { return taken_; }

    // A texture left out: the first is named by the report.
    void leaveOut(const QString& fName, LeftOut why = LeftOut::Cost);
    // "" while every texture has fit; else "Error 7 - …" naming the first left out and why.
    QString textureReport() const;
    // The failure of a shape whose geometry does not fit: it is loaded as far as it does.
    ShapeError geometryRefusal() const;

private:
    QString beyond() const;

    ShapeCost bound_;
    ShapeCost taken_;
    qint64 largestSent_ = 0;
    ShapeCost lookups_; // what the lookups have cost, all spent
    qint32 files_ = 0;  // texture files opened
    QString firstLeftOut_;
    LeftOut firstLeftOutWhy_ = LeftOut::Cost;
};

} // namespace orbicam
