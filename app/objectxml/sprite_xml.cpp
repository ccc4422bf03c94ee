/*
 * Writes the sprite elements of the object XML. For each list entry it computes a centring offset
 * from the width and height with SpriteOffset, and the pngfile text with SpritePngPath, which is
 * then escaped as element text. Output lines use the same TAB indentation and CR LF endings as the
 * rest of the document.
 */
#include "app/objectxml/sprite_xml.h"

#include "app/objectxml/xml_escape.h"

#include <cmath>

namespace objectxml {

int SpriteOffset(int side)
{
    // nearbyint rounds halves to the even neighbour; adding 0 turns -0 into 0.
    return -int(std::nearbyint(side / 2.0)) + 0;
}

QString SpritePngPath(const editor::SpriteEntry& sprite)
{
    QString folder = sprite.Folder;
    folder.replace(u'\\', QStringLiteral("\\\\"));
    return folder + sprite.FileName;
}

QString GenerateSpriteXML(const QString& spriteFolder, const editor::SpriteList& sprites)
{
    if (spriteFolder.isEmpty())
        return QString();
    QString out;
    for (const editor::SpriteEntry& sprite : sprites) {
        out += QStringLiteral("\t<sprite id=\"%1\" xofs=\"%2\" yofs=\"%3\">\r\n")
                   .arg(sprite.ID)
                   .arg(SpriteOffset(sprite.Width))
                   .arg(SpriteOffset(sprite.Height));
        out += QStringLiteral("\t\t<bit name=\"hasdata\">1</bit>\r\n"
                              "\t\t<bit name=\"chunked\">1</bit>\r\n"
                              "\t\t<bit name=\"copy\">0</bit>\r\n"
                              "\t\t<pngfile>");
        out += EscapeText(SpritePngPath(sprite));
        out += QStringLiteral("</pngfile>\r\n\t</sprite>\r\n");
    }
    return out;
}

} // namespace objectxml
