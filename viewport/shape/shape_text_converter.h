#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <cstdint>

#include "viewport/shape/shape_text.h"
#include "viewport/shape/shape_text_scan.h"

namespace orbicam {

class ShapeGrammar;
class ShapeTokenNames;

// One conversion of a text shape into the binary token form. The text is read in place as 16-bit
// code units; tokens are spans of it, so reading them allocates nothing.
class TextShapeConverter {
public:
    struct Token {
        const char16_t* text = nullptr;
        qsizetype length = 0;
        bool is(char c) const { return length == 1 && text[0] == c; }
    };

    // `data` must stay alive and unchanged while the converter is used. An odd last byte is not
    // part of the text.
    TextShapeConverter(const QByteArray& data, const ShapeTokenNames& names, const ShapeGrammar& grammar);

    // The next token: skips code units below 33 (also those of 0x8000 and above, which read as
    // negative) and takes the code units up to the next such one. False at the end of the text,
    // and when the token holds a code above 255 (failed() then tells).
    bool nextTextToken(Token& token);

    // Converts the token `name` whose label or "(" follows in the text, writing it at the output
    // position; on return the text stands after the token's ")". `expected` is the number of the
    // token the grammar names at this place, if any (a name is looked up the same either way).
    bool convertTextToken(const Token& name, int depth, int expected = 0);

    // The whole conversion: signature and the top token; the text after it is not read.
    bool convert(QByteArray& binary);

    bool failed() const { return error_.number != 0; }
    const TextShapeError& error() const { return error_; }

private:
    // Hidden from the library's symbol table so that the conversion calls them directly.
    Q_DECL_HIDDEN bool scanToken(Token& token);
    Q_DECL_HIDDEN bool scanTokenAcrossBlocks(Token& token);
    Q_DECL_HIDDEN bool scanTokenUnitByUnit(Token& token);
    Q_DECL_HIDDEN bool expectToken(Token& token, const Token& within);
    Q_DECL_HIDDEN bool endedInside(const Token& within);
    Q_DECL_HIDDEN bool writeValue(int code, const Token& value, const Token& within);
    Q_DECL_HIDDEN bool writeValueFully(int code, const Token& value, const Token& within);
    Q_DECL_HIDDEN bool grammarExhausted(const Token& name, int codeCount);
    Q_DECL_HIDDEN bool fail(int number, const QString& detail, const char16_t* at);

    Q_DECL_HIDDEN void reserve(qsizetype bytes);
    Q_DECL_HIDDEN void put32(qsizetype at, std::uint32_t value);
    Q_DECL_HIDDEN void putText(const Token& token);

    int lineAt(const char16_t* at) const;
    static QString quoted(const Token& token);

    const ShapeTokenNames& names_;
    const ShapeGrammar& grammar_;
    QByteArray aligned_;  // a copy of the text only when the data is not 2-byte aligned
    const char16_t* begin_ = nullptr;
    const char16_t* pos_ = nullptr;
    const char16_t* end_ = nullptr;
    // The separator mask of the left_ units from pos_ on (bit 0 for pos_), the rest of the block
    // whose masks were read last; its bits from left_ on are 0. No block at first.
    std::uint64_t rest_ = 0;
    int left_ = 0;
    QByteArray* out_ = nullptr;
    char* outData_ = nullptr;
    qsizetype outCapacity_ = 0;
    qsizetype outPos_ = 0;
    TextShapeError error_;
};

} // namespace orbicam
