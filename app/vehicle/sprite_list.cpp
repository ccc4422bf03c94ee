#include "app/vehicle/sprite_list.h"

#include "app/vehicle/sprite_columns.h"
#include "platform/regular_file.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace editor {

namespace {

const QString kSpritePattern = QStringLiteral("*.png");
constexpr int kExtensionLength = 4; // ".png"

// The name part of the pattern as the file system matches it: '*' and '?' are wildcards, brackets
// stand for themselves (QDir's filters would read them as a set).
QString nameFilter(const QString& glob)
{
    QString filter;
    for (QChar c : glob) {
        if (c == u'[')
            filter += QStringLiteral("[[]");
        else if (c == u']')
            filter += QStringLiteral("[]]");
        else
            filter += c;
    }
    return filter;
}

qint16 pictureSide(unsigned pixels)
{
    return pixels <= kLargestSpriteSide ? qint16(pixels) : qint16(0);
}

} // namespace

SpriteList& Sprites()
{
    static SpriteList sprites;
    return sprites;
}

QStringList ListSpriteFiles(const QString& folder)
{
    // The pattern is folder + "*.png": everything up to its last separator names the directory,
    // the rest is matched against the names in it.
    const QString pattern = folder + kSpritePattern;
    const qsizetype cut = std::max(pattern.lastIndexOf(u'/'), pattern.lastIndexOf(QDir::separator()));
    const QString dirPath = cut < 0 ? QStringLiteral(".") : pattern.left(cut + 1);

    const QDir dir(dirPath);
    if (!dir.exists())
        return {};
    // Without QDir::Hidden and QDir::System, dot files and special files stay out, as hidden and
    // system files do on the original platform; without QDir::CaseSensitive names match in any case.
    QStringList names = dir.entryList({nameFilter(pattern.mid(cut + 1))}, QDir::Files, QDir::NoSort);
    // They keep links, though, whatever they lead to: only those to ordinary files are listed.
    names.removeIf([&dir](const QString& name) { return !platform::IsRegularFile(dir.filePath(name)); });
    // Linux lists names in no stable order; the same folder must always give the same document.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

qint32 SpriteIdFromName(const QString& fileName)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^ *[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)? *$)"));
    const QString stem = fileName.left(std::max<qsizetype>(0, fileName.size() - kExtensionLength));
    if (!number.match(stem).hasMatch())
        return -1;
    bool ok = false;
    const double value = QLocale::c().toDouble(stem.trimmed(), &ok);
    // std::nearbyint rounds halves to the even neighbour in the default rounding mode.
    const double rounded = std::nearbyint(value);
    if (!ok || !(rounded >= std::numeric_limits<qint32>::min() && rounded <= std::numeric_limits<qint32>::max()))
        return 0;
    return qint32(rounded);
}

SpriteList ReadSpriteList(const QString& folder)
{
    SpriteList sprites;
    for (const QString& name : ListSpriteFiles(folder)) {
        SpriteEntry entry;
        entry.Folder = folder;
        entry.FileName = name;
        entry.ID = SpriteIdFromName(name);
        // A picture FreeImage cannot load whole lists as 0 x 0. Its pixels are decoded a row at a
        // time and let go, so that a picture costs a row of memory whatever its size; one no side
        // of which a sprite can have lists as 0 x 0 either way, and is not decoded.
        if (const std::optional<PictureSides> sides = ReadPictureSides(folder + name, kLargestSpriteSide)) {
            entry.Width = pictureSide(sides->width);
            entry.Height = pictureSide(sides->height);
        }
        sprites.append(entry);
    }
    return sprites;
}

void LoadSpriteList(const QString& folder)
{
    Sprites() = ReadSpriteList(folder);
}

} // namespace editor
