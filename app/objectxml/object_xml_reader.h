#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

// The DOM side of reading object XML: loading a text into a document that never fetches or expands
// anything from a document type declaration, and the few queries the importer makes of it.
namespace objectxml {

// An element whose start tag carries more attributes than any object XML has.
struct CrowdedElement {
    QString name;
    qsizetype attributes = 0;
};

// The first element of `text` with more than 256 attributes. Qt's stream reader and its DOM both
// take time in the square of the number of attributes on one element, so such a text has to be
// refused before either reads it. The scan steps over comments, CDATA sections, processing
// instructions and the document type declaration, and counts each "=" of a start tag outside its
// quoted values.
std::optional<CrowdedElement> FindCrowdedElement(QStringView text);

// The document for `text`; an empty document when the text is not well-formed XML, when its
// document type declaration declares entities (which are refused rather than expanded), when its
// elements nest more than 256 deep or when one of them is crowded (above).
QDomDocument LoadObjectXmlDocument(const QString& text);

// Every element of this name in the document, in document order (names compared with case).
QList<QDomElement> ElementsNamed(const QDomDocument& document, const QString& name);
// Every element of this name inside `element` (not the element itself), in document order, leaving
// out what lies inside a nested element named `boundary`: that one is a section of its own. The
// writer never nests sections; in a document that does, each element belongs to its nearest
// section only, so an import reads every element a bounded number of times.
QList<QDomElement> ElementsNamed(const QDomElement& element, const QString& name, const QString& boundary);

// Whether the element's parent is the object's chunk: its parent's local name is exactly "chunk".
bool IsTopLevel(const QDomElement& element);

} // namespace objectxml
