#pragma once

// ACE textures: the top image of an .ace file's data (as readFile gives it), first read from its
// header and checked against the data, then decoded into a 32-bit picture. Uploading it is the
// device's business (texture_upload.h), which looks at the size before the pixels are decoded.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace platform {
class CaseBlindFolders;
}

namespace orbicam {

enum class AceSource {
    Planes, // uncompressed colour planes, optional 1-bit mask and 8-bit alpha
    Dxt1,   // DXT1 blocks
};

enum class AceStatus {
    Described, // the data holds the whole top image; its pixels are not decoded yet
    Decoded,
    Refused, // non-square with flags 0
    Damaged, // the data does not hold what its header says
};

struct AceImage {
    AceStatus status = AceStatus::Damaged;
    qint32 flags = 0;
    qint32 width = 0;
    qint32 height = 0;
    qint32 channels = 0;
    AceSource source = AceSource::Planes;
    QString description;
    // DXT1: where the top image's blocks start in the data (they lie whole inside it once Described).
    qint64 blocksAt = 0;
    // width × height pixels, top row first, 4 bytes each in the order B, G, R, A (A8R8G8B8 in
    // memory); empty unless Decoded.
    QByteArray bgra;
    QString error; // what was wrong when Damaged
};

// Reads the header of ACE data and checks that every byte the top image needs lies in the data,
// without decoding a pixel: Described, Refused or Damaged.
AceImage readAceImage(const QByteArray& data);

// Decodes the pixels of a Described image of the same data: it becomes Decoded.
void decodeAcePixels(const QByteArray& data, AceImage& image);

// Both: the top image of ACE data, decoded (or Refused, or Damaged).
AceImage decodeAce(const QByteArray& data);

// Bytes of the decoded picture of an image: four a pixel.
qint64 aceDecodedBytes(const AceImage& image);

// Bytes of one row of 4 × 4 DXT1 blocks of an image of that width.
qint64 dxt1RowPitch(qint32 width);

// The description text for a source and channel count.
QString aceDescription(AceSource source, qint32 channels);

// A texture side for a device that demands powers of two: the largest power of two not above the
// side, never below 8. Without that demand the side itself.
qint32 aceTextureSide(qint32 side, bool powerOfTwo);

// Finds an .ace file: fName as given, else each ";"-separated part of textureSearchPath with fName
// appended; "" when none exists. Names are Windows names, found whatever their letter case; folders
// (may be null) lists each folder once.
QString findAceFile(const QString& fName, const QString& textureSearchPath,
                    platform::CaseBlindFolders* folders = nullptr);

// Whether an image name from a shape stays inside the folder it is looked for in: not absolute (no
// leading separator, no drive) and without ".." parts. A shape's textures lie in its folder or a
// search folder; a name that leads elsewhere is not opened.
bool staysInsideFolder(const QString& windowsName);

} // namespace orbicam
