#include "msts_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace viewport_files {

QString mstsFolder()
{
    const QString folder = QStringLiteral(PLINTHWORK_SHARED_TESTDATA "/msts");
    return QDir(folder).exists() ? folder : QString();
}

QJsonObject expectedFor(const QString& relative)
{
    QFile file(mstsFolder() + QStringLiteral("/expected/") + relative + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QString sha1Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

QByteArray bgraToRgba(const QByteArray& bgra)
{
    QByteArray rgba = bgra;
    for (qsizetype i = 0; i + 3 < rgba.size(); i += 4)
        std::swap(rgba[i], rgba[i + 2]);
    return rgba;
}

} // namespace viewport_files
