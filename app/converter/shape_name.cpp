/*
 * Derives a shape's export folder name from its file title, falling back step by step so the name
 * is never empty.
 */
#include "app/converter/shape_name.h"

namespace converter {
namespace {

QString WithoutLeadingDots(const QString& name)
{
    qsizetype first = 0;
    // Skips every leading dot: "..x" gives "x", "..." gives empty.
    while (first < name.size() && name.at(first) == QLatin1Char('.'))
        ++first;
    return name.mid(first);
}

} // namespace

QString ShapeNameOf(const QString& fileTitle)
{
    const qsizetype cut = fileTitle.lastIndexOf(QLatin1String(".s"), -1, Qt::CaseInsensitive);
    QString name = WithoutLeadingDots(cut < 0 ? fileTitle : fileTitle.left(cut));
    if (name.isEmpty())
        name = WithoutLeadingDots(fileTitle);
    if (name.isEmpty())
        name = QStringLiteral("shape");
    return name;
}

} // namespace converter
