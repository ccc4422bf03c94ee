#pragma once

// The binary shape walk: the token tree after the file header, read in one fixed order into plain
// ShapeData. It knows no device and reads no other file; textures and buffers are made from its
// result afterwards (viewport/model/shape_upload.h).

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

// Walks data (readFile's result: the second 16-byte header, then the shape token) into shape, which
// is cleared first. On an error, shape keeps what was read up to it.
ShapeError parseBinaryShape(const QByteArray& data, ShapeData& shape);

} // namespace orbicam
