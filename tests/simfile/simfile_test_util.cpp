/*
 * Helpers shared by the text-file tests. They build item trees, render them in one line, write and
 * read files as raw bytes, and load a file object from a path; any error raised by Load passes to
 * the caller unchanged.
 */
#include "simfile_test_util.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

namespace simfile_test {

QString dump(const ITSFileItem& item)
{
    QString text = item.Name();
    const qint16 n = item.NumParameters();
    if (n > 0) {
        QStringList params;
        for (qint16 i = 0; i < n; ++i)
            params << item.Parameter(i);
        text += QLatin1Char('[') + params.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    if (item.Children()->Count() > 0)
        text += QLatin1Char('(') + dump(*item.Children()) + QLatin1Char(')');
    return text;
}

QString dump(const Collection& items)
{
    QStringList parts;
    for (qint32 i = 1; i <= items.Count(); ++i)
        parts << dump(*items.ItemAs<ITSFileItem>(i));
    return parts.join(QLatin1Char(' '));
}

Ref<ITSFileItem> item(const QString& name, const QStringList& parameters, const QList<Ref<ITSFileItem>>& children)
{
    Ref<ITSFileItem> it = quillset::newTSFileItem();
    it->Name(name);
    // The count is set only for a non-empty list, so an item built without parameters keeps a
    // count of 0.
    if (!parameters.isEmpty()) {
        it->NumParameters(qint16(parameters.size()));
        for (int i = 0; i < parameters.size(); ++i)
            it->Parameter(qint16(i), parameters.at(i));
    }
    for (const auto& child : children)
        it->Children()->Add(child);
    return it;
}

QByteArray utf16File(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    QByteArray body(text.size() * 2, Qt::Uninitialized);
    // Writes each UTF-16 code unit little-endian whatever the host byte order, two bytes per unit.
    qToLittleEndian<quint16>(text.utf16(), text.size(), body.data());
    return bytes + body;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // On failure, ASSERT_TRUE returns from this function at once and nothing is written.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Ref<ITSFile> loaded(const QString& path)
{
    Ref<ITSFile> file = quillset::newTSFile();
    file->FileName(path);
    file->Load();
    return file;
}

} // namespace simfile_test
