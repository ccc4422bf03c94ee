#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>

// The DOM side of reading object XML: loading a text into a document that never fetches or expands
// anything from a document type declaration, and the few queries the importer makes of it.
namespace objectxml {

// The document for `text`; an empty document when the text is not well-formed XML or when its
// document type declaration declares entities (which are refused rather than expanded).
QDomDocument LoadObjectXmlDocument(const QString& text);

// Every element of this name in the document, in document order (names compared with case).
QList<QDomElement> ElementsNamed(const QDomDocument& document, const QString& name);

// Whether the element's parent is the object's chunk: its parent's local name is exactly "chunk".
bool IsTopLevel(const QDomElement& element);

// A document holding the element and everything inside it, parsed again from its own XML.
QDomDocument OwnDocument(const QDomElement& element);

} // namespace objectxml
