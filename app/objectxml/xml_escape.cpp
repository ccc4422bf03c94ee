/*
 * Replaces &, < and > with entity references in both modes, and the double quote only in attribute
 * mode; every other character is copied unchanged.
 */
#include "app/objectxml/xml_escape.h"

namespace objectxml {

namespace {

QString escape(const QString& text, bool attribute)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"':
            if (attribute) {
                out += QStringLiteral("&quot;");
                break;
            }
            // In text mode a quotation mark falls through and is copied as it is.
            [[fallthrough]];
        default: out += c;
        }
    }
    return out;
}

} // namespace

QString EscapeText(const QString& text) { return escape(text, false); }
QString EscapeAttribute(const QString& text) { return escape(text, true); }

} // namespace objectxml
