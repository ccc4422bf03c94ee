#include "viewport/canvas/drag_data.h"

#include <QStringList>

namespace orbicam {
namespace {

struct StandardFormat {
    const char* mimeType;
    qint16 number;
};

constexpr StandardFormat kStandardFormats[] = {
    {"text/plain", 1},
    {"application/x-qt-image", 2},
    {"image/bmp", 8},
    {"text/uri-list", 15},
    {"text/rtf", -16639},
};

constexpr int kFirstRegisteredFormat = 0xC000;

// A format set with no bytes (and a file list set with no files) is offered, not given.
bool isEmptyOffer(const QVariant& stored)
{
    if (stored.metaType() == QMetaType::fromType<QByteArray>())
        return stored.toByteArray().isEmpty();
    if (stored.metaType() == QMetaType::fromType<QVariantList>())
        return stored.toList().isEmpty();
    return false;
}

} // namespace

bool DragData::isOffered(const QString& mimeType) const
{
    return formats().contains(mimeType) && isEmptyOffer(QMimeData::retrieveData(mimeType, QMetaType()));
}

QVariant DragData::retrieveData(const QString& mimeType, QMetaType type) const
{
    if (needData_ && isOffered(mimeType))
        needData_(const_cast<DragData&>(*this), mimeType);
    return QMimeData::retrieveData(mimeType, type);
}

qint16 clipboardFormatOf(const QString& mimeType)
{
    for (const StandardFormat& f : kStandardFormats)
        if (mimeType == QLatin1String(f.mimeType))
            return f.number;
    // Numbers as the system gives registered formats: in the order formats are first named.
    static QStringList registered;
    qsizetype i = registered.indexOf(mimeType);
    if (i < 0) {
        registered.append(mimeType);
        i = registered.size() - 1;
    }
    return qint16(quint16(kFirstRegisteredFormat + qMin<qsizetype>(i, 0x3FFF)));
}

} // namespace orbicam
