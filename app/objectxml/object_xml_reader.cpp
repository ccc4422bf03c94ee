#include "app/objectxml/object_xml_reader.h"

#include <QXmlStreamReader>

namespace objectxml {
namespace {

const QString kEntityDeclaration = QStringLiteral("<!ENTITY");
// The writer nests five elements deep. The DOM walks up to the document for every node it makes,
// so reading takes time in proportion to size times depth: deeper documents are not object XML.
constexpr int kMaxDepth = 256;
// The writer puts at most three attributes on an element.
constexpr qsizetype kMaxAttributes = 256;

// The position just past the first `end` at or after `from`; -1 when there is none.
qsizetype SkipPast(QStringView text, qsizetype from, QStringView end)
{
    const qsizetype at = text.indexOf(end, from);
    return at < 0 ? -1 : at + end.size();
}

// The position just past the quoted value that starts at `from`; -1 when it is not closed.
qsizetype SkipQuoted(QStringView text, qsizetype from)
{
    const qsizetype close = text.indexOf(text[from], from + 1);
    return close < 0 ? -1 : close + 1;
}

// The position just past a declaration whose "<!" ends before `from`: the document type
// declaration with its internal subset, whose own declarations, comments and instructions may
// hold quotes, brackets and ">" of their own.
qsizetype SkipDeclaration(QStringView text, qsizetype from)
{
    int depth = 0;
    qsizetype i = from;
    while (i >= 0 && i < text.size()) {
        const QStringView rest = text.mid(i);
        const QChar c = text[i];
        if (c == u'"' || c == u'\'')
            i = SkipQuoted(text, i);
        else if (rest.startsWith(u"<!--"))
            i = SkipPast(text, i + 4, u"-->");
        else if (rest.startsWith(u"<?"))
            i = SkipPast(text, i + 2, u"?>");
        else if (c == u'>' && depth <= 0)
            return i + 1;
        else {
            depth += c == u'[' ? 1 : c == u']' ? -1 : 0;
            ++i;
        }
    }
    return -1;
}

// Whether the DOM may read the text. The object XML never carries a document type declaration;
// one that declares entities could make the parser expand text without bound or refer to outside
// resources, so such documents are refused before the DOM sees them (the declaration must come
// before the root), and so are documents nested deeper than kMaxDepth. Text that is not
// well-formed is left to the DOM, which refuses it.
bool Admissible(const QString& text)
{
    if (FindCrowdedElement(text))
        return false;
    QXmlStreamReader reader(text);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            if (!reader.entityDeclarations().isEmpty() || reader.text().contains(kEntityDeclaration))
                return false;
            break;
        case QXmlStreamReader::StartElement:
            if (++depth > kMaxDepth)
                return false;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return true;
}

} // namespace

std::optional<CrowdedElement> FindCrowdedElement(QStringView text)
{
    qsizetype i = 0;
    while (i >= 0 && (i = text.indexOf(u'<', i)) >= 0) {
        const QStringView rest = text.mid(i);
        const QChar next = rest.size() > 1 ? rest[1] : QChar();
        if (next == u'!') {
            if (rest.startsWith(u"<!--"))
                i = SkipPast(text, i + 4, u"-->");
            else if (rest.startsWith(u"<![CDATA["))
                i = SkipPast(text, i + 9, u"]]>");
            else
                i = SkipDeclaration(text, i + 2);
            continue;
        }
        if (next == u'?') {
            i = SkipPast(text, i + 2, u"?>");
            continue;
        }
        if (next == u'/') {
            i += 2;
            continue;
        }
        // A start tag: its name, then every "=" outside quoted values up to its ">".
        qsizetype end = i + 1;
        while (end < text.size() && !text[end].isSpace() && text[end] != u'>' && text[end] != u'/')
            ++end;
        const QStringView name = text.mid(i + 1, end - i - 1);
        qsizetype attributes = 0;
        while (end >= 0 && end < text.size() && text[end] != u'>' && text[end] != u'<') {
            if (text[end] == u'"' || text[end] == u'\'') {
                end = SkipQuoted(text, end);
                continue;
            }
            attributes += text[end] == u'=' ? 1 : 0;
            ++end;
        }
        if (attributes > kMaxAttributes)
            return CrowdedElement{name.toString(), attributes};
        i = end;
    }
    return std::nullopt;
}

QDomDocument LoadObjectXmlDocument(const QString& text)
{
    if (!Admissible(text))
        return QDomDocument();
    QDomDocument document;
    if (!document.setContent(text, false))
        return QDomDocument();
    return document;
}

namespace {
QList<QDomElement> listed(const QDomNodeList& nodes)
{
    QList<QDomElement> found;
    found.reserve(nodes.count());
    for (int i = 0; i < nodes.count(); ++i)
        found.append(nodes.item(i).toElement());
    return found;
}
} // namespace

QList<QDomElement> ElementsNamed(const QDomDocument& document, const QString& name)
{
    return listed(document.elementsByTagName(name));
}

QList<QDomElement> ElementsNamed(const QDomElement& element, const QString& name, const QString& boundary)
{
    // A walk without recursion: documents may nest deeper than the stack would allow.
    QList<QDomElement> found;
    QDomNode node = element.firstChild();
    while (!node.isNull() && node != element) {
        bool descend = false;
        if (node.isElement()) {
            const QString tag = node.nodeName();
            if (tag == name)
                found.append(node.toElement());
            descend = tag != boundary;
        }
        if (descend && node.hasChildNodes()) {
            node = node.firstChild();
            continue;
        }
        while (node != element && node.nextSibling().isNull())
            node = node.parentNode();
        if (node != element)
            node = node.nextSibling();
    }
    return found;
}

bool IsTopLevel(const QDomElement& element)
{
    const QDomNode parent = element.parentNode();
    if (!parent.isElement())
        return false;
    // Namespace processing is off, so the node name is the qualified one; its local part follows
    // the prefix's colon.
    const QString qualified = parent.nodeName();
    return qualified.mid(qualified.lastIndexOf(u':') + 1) == QLatin1String("chunk");
}

} // namespace objectxml
