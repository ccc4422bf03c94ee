#pragma once

// The binary shape walk: the token tree after the file header, read in one fixed order into
// ShapeData. Device objects are made through ShapeResources, so the walk runs without a device.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "viewport/shape/shape_data.h"

namespace orbicam {

// A failure that ends a walk. number 0 means none.
struct ShapeError {
    qint32 number = 0;
    QString description;
    qint64 offset = -1; // byte position in the data, -1 when not about the data

    bool ok() const { return number == 0; }
    // "Error " + number + " - " + description, the model's load report.
    QString info() const;
};

// Error numbers of the walk, as the system numbers them.
constexpr qint32 kSubscriptOutOfRange = 9;

// What the walk asks of the device. Each call may fail; its error ends the walk.
class ShapeResources {
public:
    virtual ~ShapeResources() = default;
    // Once per distinct image: the texture for imageName (none when missing or refused); fills the
    // entry's description, width and height.
    virtual ShapeError loadTexture(const QString& imageName, TextureEntry& entry, TextureSlot& slot) = 0;
    // After a sub-object's vertices are read.
    virtual ShapeError createVertexBuffer(SubObject& subObject) = 0;
    // After a trilist's indices are read.
    virtual ShapeError createIndexBuffer(Trilist& trilist) = 0;
};

struct ShapeWalkSettings {
    bool loadAceFiles = true;
    ShapeResources* resources = nullptr; // none: CPU-side arrays only, texture slots empty
};

// Walks data (readFile's result: the second 16-byte header, then the shape token) into model,
// which is cleared first. On an error, model keeps what was read up to it.
ShapeError parseBinaryShape(const QByteArray& data, ShapeData& model, const ShapeWalkSettings& settings);

} // namespace orbicam
