#include "app/converter/shape_name.h"

namespace converter {

QString ShapeNameOf(const QString& fileTitle)
{
    const qsizetype cut = fileTitle.lastIndexOf(QLatin1String(".s"), -1, Qt::CaseInsensitive);
    if (cut <= 0)
        return fileTitle;
    return fileTitle.left(cut);
}

} // namespace converter
