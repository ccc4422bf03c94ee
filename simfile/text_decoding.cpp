#include "simfile/text_decoding.h"

#include <QIODevice>
#include <QSysInfo>
#include <QtEndian>

#include "platform/codepage.h"

namespace quillset {

QString decodeSimulatorText(const QByteArray& bytes)
{
    if (bytes.size() >= 2 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xFE) {
        const qsizetype units = (bytes.size() - 2) / 2;
        QString text(units, Qt::Uninitialized);
        qFromLittleEndian<quint16>(bytes.constData() + 2, units, text.data());
        return text;
    }
    return platform::fromAnsi(bytes);
}

bool readSimulatorText(QIODevice& file, QString& text, qint64& length)
{
    const QByteArray mark = file.read(2);
    const bool utf16 = mark.size() == 2 && uchar(mark[0]) == 0xFF && uchar(mark[1]) == 0xFE;
    if (utf16 && QSysInfo::ByteOrder == QSysInfo::LittleEndian && !file.isSequential()) {
        const qint64 units = (file.size() - file.pos()) / 2;
        text = QString(units, Qt::Uninitialized);
        const qint64 got = file.read(reinterpret_cast<char*>(text.data()), units * 2);
        const QByteArray tail = file.readAll();
        if (got < 0)
            return false;
        length = mark.size() + got + tail.size();
        // The file changed under us: take the bytes as they came.
        if (got < units * 2 || tail.size() > 1)
            text = decodeSimulatorText(mark + QByteArray(reinterpret_cast<const char*>(text.constData()), got) + tail);
        return true;
    }
    const QByteArray bytes = mark + file.readAll();
    length = bytes.size();
    text = decodeSimulatorText(bytes);
    return true;
}

} // namespace quillset
