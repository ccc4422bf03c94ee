#include "app/objectxml/object_xml_reader.h"

#include <QTextStream>
#include <QXmlStreamReader>

namespace objectxml {
namespace {

const QString kEntityDeclaration = QStringLiteral("<!ENTITY");

// The object XML never carries a document type declaration. One that declares entities could make
// the parser expand text without bound or refer to outside resources, so such documents are refused
// before the DOM sees them. Only the prolog is scanned: the declaration must come before the root.
bool DeclaresEntities(const QString& text)
{
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            return !reader.entityDeclarations().isEmpty() || reader.text().contains(kEntityDeclaration);
        case QXmlStreamReader::StartElement:
            return false;
        default:
            break;
        }
    }
    return false;
}

} // namespace

QDomDocument LoadObjectXmlDocument(const QString& text)
{
    if (DeclaresEntities(text))
        return QDomDocument();
    QDomDocument document;
    if (!document.setContent(text, false))
        return QDomDocument();
    return document;
}

QList<QDomElement> ElementsNamed(const QDomDocument& document, const QString& name)
{
    QList<QDomElement> found;
    const QDomNodeList nodes = document.elementsByTagName(name);
    found.reserve(nodes.count());
    for (int i = 0; i < nodes.count(); ++i)
        found.append(nodes.item(i).toElement());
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

QDomDocument OwnDocument(const QDomElement& element)
{
    QString xml;
    QTextStream stream(&xml);
    element.save(stream, -1);
    stream.flush();
    return LoadObjectXmlDocument(xml);
}

} // namespace objectxml
