#include "app/objectxml/object_xml_reader.h"

#include <QXmlStreamReader>

namespace objectxml {
namespace {

const QString kEntityDeclaration = QStringLiteral("<!ENTITY");
// The writer nests five elements deep. The DOM walks up to the document for every node it makes,
// so reading takes time in proportion to size times depth: deeper documents are not object XML.
constexpr int kMaxDepth = 256;

// Whether the DOM may read the text. The object XML never carries a document type declaration;
// one that declares entities could make the parser expand text without bound or refer to outside
// resources, so such documents are refused before the DOM sees them (the declaration must come
// before the root), and so are documents nested deeper than kMaxDepth. Text that is not
// well-formed is left to the DOM, which refuses it.
bool Admissible(const QString& text)
{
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
