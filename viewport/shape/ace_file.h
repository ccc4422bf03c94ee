#pragma once

// ACE textures: the top image of an .ace file's data (as readFile gives it) decoded into a 32-bit
// picture. Uploading it is the device's business (texture_upload.h).

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace orbicam {

enum class AceSource {
    Planes, // uncompressed colour planes, optional 1-bit mask and 8-bit alpha
    Dxt1,   // DXT1 blocks, decoded here
};

enum class AceStatus {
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
    // width × height pixels, top row first, 4 bytes each in the order B, G, R, A (A8R8G8B8 in
    // memory); empty unless Decoded.
    QByteArray bgra;
    QString error; // what was wrong when Damaged
};

// Decodes the top image of ACE data.
AceImage decodeAce(const QByteArray& data);

// The description text for a source and channel count.
QString aceDescription(AceSource source, qint32 channels);

// A texture side for a device that demands powers of two: the largest power of two not above the
// side, never below 8. Without that demand the side itself.
qint32 aceTextureSide(qint32 side, bool powerOfTwo);

// Finds an .ace file: fName as given, else each ";"-separated part of textureSearchPath with fName
// appended; "" when none exists. Names are Windows names, found whatever their letter case.
QString findAceFile(const QString& fName, const QString& textureSearchPath);

} // namespace orbicam
