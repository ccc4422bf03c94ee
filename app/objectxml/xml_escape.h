#pragma once

#include <QString>

// XML 1.0 predefined entity references for values that come from the user.
namespace objectxml {

// Element content: the ampersand, less-than and greater-than signs.
QString EscapeText(const QString& text);
// Attribute values in double quotes: as EscapeText, and the quotation mark.
QString EscapeAttribute(const QString& text);

} // namespace objectxml
