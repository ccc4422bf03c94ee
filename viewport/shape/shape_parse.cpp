#include "viewport/shape/shape_parse.h"

#include "viewport/shape/load_buffers.h"
#include "viewport/shape/shape_binary.h"
#include "viewport/shape/shape_text.h"

namespace orbicam {

QString parseShapeData(QByteArray data, ShapeData& shape)
{
    shape = ShapeData();
    if (!data.isEmpty() && data.at(0) == 'J') {
        const ShapeError error = parseBinaryShape(data, shape);
        keepLoadBuffer(data);
        return error.ok() ? QString() : error.info();
    }
    if (!hasTextShapeSignature(data))
        return QLatin1String(kInvalidShapeFormat);
    QByteArray binary;
    TextShapeError textError;
    if (!convertTextShape(data, binary, textError))
        return textError.info();
    keepLoadBuffer(data); // large text shapes hold megabytes the walk does not need
    const ShapeError error = parseBinaryShape(binary, shape);
    keepLoadBuffer(binary);
    return error.ok() ? QString() : error.info();
}

} // namespace orbicam
