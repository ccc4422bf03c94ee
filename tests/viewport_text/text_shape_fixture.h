#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>

#include "viewport/shape/shape_text.h"

// Builders for text-shape data (the file after its 16-byte header) and for the binary token bytes
// a conversion should write.
namespace text_fixture {

inline QByteArray utf16(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// The data of a text shape whose top token is `body`.
inline QByteArray textData(const QString& body)
{
    return utf16(QLatin1String(orbicam::kTextShapeSignature) + QStringLiteral("\r\n\r\n") + body);
}

// A whole text shape file: byte-order mark, the rest of the signature line, then the data.
inline QByteArray textFile(const QString& body)
{
    return QByteArray("\xFF\xFE", 2) + utf16(QStringLiteral("SIMISA@")) + textData(body);
}

inline QByteArray u32(std::uint32_t v)
{
    return QByteArray(reinterpret_cast<const char*>(&v), 4);
}

inline QByteArray f32(float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return u32(bits);
}

// A token as the binary form holds it: id, length, label, content.
inline QByteArray token(int id, const QByteArray& content, const QString& label = QString())
{
    const QByteArray labelBytes = utf16(label);
    return u32(std::uint32_t(id)) + u32(std::uint32_t(1 + labelBytes.size() + content.size()))
        + char(label.size()) + labelBytes + content;
}

inline QByteArray string16(const QString& text)
{
    const auto n = std::uint16_t(text.size());
    return QByteArray(reinterpret_cast<const char*>(&n), 2) + utf16(text);
}

// Converts and returns the token bytes after the 16 copied header bytes; empty on failure.
inline QByteArray convertedTokens(const QString& body, orbicam::TextShapeError* error = nullptr)
{
    QByteArray binary;
    orbicam::TextShapeError e;
    const bool ok = orbicam::convertTextShape(textData(body), binary, e);
    if (error)
        *error = e;
    return ok ? binary.mid(16) : QByteArray();
}

} // namespace text_fixture
