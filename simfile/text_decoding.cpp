#include "simfile/text_decoding.h"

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

} // namespace quillset
