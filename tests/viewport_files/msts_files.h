#pragma once

// The real simulator files of the shared test data and the figures a correct reader gives for them.

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace viewport_files {

// The msts folder, or "" when the shared test data is absent.
QString mstsFolder();
// expected/<relative>.json, parsed; empty when absent.
QJsonObject expectedFor(const QString& relative);

QString sha1Hex(const QByteArray& bytes);
// B, G, R, A pixels as R, G, B, A.
QByteArray bgraToRgba(const QByteArray& bgra);

} // namespace viewport_files
