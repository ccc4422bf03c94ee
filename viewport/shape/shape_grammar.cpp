#include "viewport/shape/shape_grammar.h"

#include <QFile>

namespace orbicam {

const QString& ShapeGrammar::resourcePath()
{
    static const QString path = QStringLiteral(":/orbicam/BNF/101");
    return path;
}

const ShapeGrammar& ShapeGrammar::instance()
{
    static const ShapeGrammar grammar = [] {
        // The resource is part of the library. Were it missing, every grammar would be empty and
        // each text shape would fail to convert with a report, rather than the host stopping.
        QFile file(resourcePath());
        return ShapeGrammar(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }();
    return grammar;
}

ShapeGrammar::ShapeGrammar(const QByteArray& resource)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(resource.constData());
    const qsizetype size = resource.size();
    qsizetype pos = 0;
    while (pos + 2 <= size) {
        const int entry = bytes[pos];
        qsizetype end = pos + 2;
        while (end < size && bytes[end] != 0xFF)
            ++end;
        // A later record for the same low byte replaces the earlier one.
        stringOffsets_[entry] = static_cast<std::uint32_t>(strings_.size());
        stringLengths_[entry] = static_cast<std::uint32_t>(end - pos - 2);
        strings_.insert(strings_.end(), bytes + pos + 2, bytes + end);
        offsets_[entry] = static_cast<std::uint32_t>(codes_.size());
        counts_[entry] = static_cast<std::uint32_t>((end - pos - 2) / 2);
        for (qsizetype k = pos + 2; k + 1 < end; k += 2)
            codes_.push_back(static_cast<std::uint16_t>(bytes[k] | bytes[k + 1] << 8));
        ++records_;
        pos = end + 2;
    }
}

QByteArray ShapeGrammar::grammarString(int token) const
{
    const int entry = token & 0xFF;
    if (stringLengths_[entry] == 0)
        return QByteArray();
    return QByteArray(strings_.data() + stringOffsets_[entry], stringLengths_[entry]);
}

} // namespace orbicam
