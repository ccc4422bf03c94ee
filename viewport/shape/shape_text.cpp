#include "viewport/shape/shape_text.h"

#include <algorithm>

#include "viewport/shape/shape_grammar.h"
#include "viewport/shape/shape_text_converter.h"
#include "viewport/shape/shape_text_tokens.h"

namespace orbicam {

bool hasTextShapeSignature(const QByteArray& data)
{
    TextShapeConverter reader(data, ShapeTokenNames::instance(), ShapeGrammar::instance());
    TextShapeConverter::Token token;
    constexpr qsizetype kLength = qsizetype(sizeof kTextShapeSignature - 1);
    return reader.nextTextToken(token) && token.length == kLength
        && std::equal(token.text, token.text + kLength, kTextShapeSignature);
}

bool convertTextShape(const QByteArray& data, QByteArray& binary, TextShapeError& error)
{
    TextShapeConverter converter(data, ShapeTokenNames::instance(), ShapeGrammar::instance());
    if (converter.convert(binary)) {
        error = TextShapeError();
        return true;
    }
    error = converter.error();
    return false;
}

} // namespace orbicam
