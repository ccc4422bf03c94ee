#include "viewport/shape/shape_text_converter.h"

#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <cstdint>
#include <string_view>

#include "viewport/shape/load_buffers.h"
#include "viewport/shape/shape_grammar.h"
#include "viewport/shape/shape_text_lanes.h"
#include "viewport/shape/shape_text_scan.h"
#include "viewport/shape/shape_text_tokens.h"
#include "viewport/shape/shape_text_values.h"

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the text is read in place as UTF-16LE code units");

namespace orbicam {

namespace {

// Field sizes of the binary token form: id, length, label length byte.
constexpr qsizetype kTokenHeader = 9;
constexpr qsizetype kFileHeader = 16;
constexpr qsizetype kLongestLabel = 255;
constexpr qsizetype kLongestString = 65535;

// The token, in lower case, is `lower`.
bool sameName(const TextShapeConverter::Token& token, std::string_view lower)
{
    if (token.length != qsizetype(lower.size()))
        return false;
    for (qsizetype i = 0; i < token.length; ++i) {
        const char16_t c = token.text[i];
        const char16_t folded = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
        if (folded != char16_t(static_cast<unsigned char>(lower[size_t(i)])))
            return false;
    }
    return true;
}

// bits must not be 0.
int countTrailingZeros(std::uint64_t bits)
{
    return __builtin_ctzll(bits);
}

} // namespace

TextShapeConverter::TextShapeConverter(const QByteArray& data, const ShapeTokenNames& names,
                                       const ShapeGrammar& grammar)
    : names_(names), grammar_(grammar)
{
    const char* bytes = data.constData();
    if (reinterpret_cast<quintptr>(bytes) % alignof(char16_t) != 0) {
        aligned_ = QByteArray(bytes, data.size());
        bytes = aligned_.constData();
    }
    begin_ = reinterpret_cast<const char16_t*>(bytes);
    pos_ = begin_;
    end_ = begin_ + data.size() / 2;
}

bool TextShapeConverter::nextTextToken(Token& token)
{
    return scanToken(token);
}

inline bool TextShapeConverter::scanToken(Token& token)
{
    // Nearly every token lies inside the block of units whose masks are at hand: the separators
    // before it end at the first clear bit, the token at the next set bit.
    const std::uint64_t separators = rest_;
    const std::uint64_t starts = ~separators;
    const int skip = starts != 0 ? countTrailingZeros(starts) : kTextBlockUnits;
    if (skip < left_) {
        const std::uint64_t fromStart = separators >> skip;
        if (fromStart != 0) {
            const int length = countTrailingZeros(fromStart);
            const int used = skip + length;
            token.text = pos_ + skip;
            token.length = length;
            pos_ += used;
            rest_ = separators >> used;
            left_ -= used;
            return true;
        }
    }
    return scanTokenAcrossBlocks(token);
}

bool TextShapeConverter::scanTokenAcrossBlocks(Token& token)
{
    // Blocks of separators are passed by, in a loop (a text may hold megabytes of white space),
    // until one holds the next token's start.
    for (;;) {
        const std::uint64_t starts = ~rest_;
        const int skip = starts != 0 ? countTrailingZeros(starts) : kTextBlockUnits;
        if (skip < left_) {
            pos_ += skip;
            rest_ >>= skip;
            left_ -= skip;
            break;
        }
        if (end_ - pos_ <= left_) {
            pos_ = end_;
            rest_ = 0;
            left_ = 0;
            token.text = end_;
            token.length = 0;
            return false;
        }
        pos_ += left_;
        const TextUnitMasks masks = textUnitMasks(pos_, end_);
        if (masks.wide != 0)
            return scanTokenUnitByUnit(token);
        rest_ = masks.separators;
        left_ = kTextBlockUnits;
    }
    // The token starts at pos_. When it runs past the block's end, the block from its start holds
    // it, unless it is 64 units long or more.
    if (rest_ == 0) {
        const TextUnitMasks masks = textUnitMasks(pos_, end_);
        if (masks.wide != 0 || masks.separators == 0)
            return scanTokenUnitByUnit(token);
        rest_ = masks.separators;
        left_ = kTextBlockUnits;
    }
    const int length = countTrailingZeros(rest_);
    token.text = pos_;
    token.length = length;
    pos_ += length;
    rest_ >>= length;
    left_ -= length;
    return true;
}

bool TextShapeConverter::scanTokenUnitByUnit(Token& token)
{
    const char16_t* p = pos_;
    while (p < end_ && isTextSeparator(*p))
        ++p;
    const char16_t* start = p;
    char16_t units = 0;  // every unit of the token or'ed: above 255 when any one is
    while (p < end_ && !isTextSeparator(*p))
        units |= *p++;
    // The masks are read again from the token's end on.
    pos_ = p;
    rest_ = 0;
    left_ = 0;
    token.text = start;
    token.length = p - start;
    if (units > 255) {
        const char16_t* wide = std::find_if(start, p, [](char16_t unit) { return unit > 255; });
        const QString code = QString::asprintf("%04X", unsigned(*wide));
        return fail(kTextInvalidArgument, QStringLiteral("character U+%1 cannot be read in a shape").arg(code), start);
    }
    return token.length > 0;
}

inline bool TextShapeConverter::expectToken(Token& token, const Token& within)
{
    return scanToken(token) || endedInside(within);
}

bool TextShapeConverter::endedInside(const Token& within)
{
    if (failed())
        return false;
    return fail(kTextInputPastEnd, QStringLiteral("the text ends inside %1").arg(quoted(within)), end_);
}

Q_ALWAYS_INLINE bool TextShapeConverter::writeValue(int code, const Token& value, const Token& within)
{
    std::uint32_t bits = 0;
    bool read = false;
    switch (code) {
    case ShapeGrammar::kHex:
        read = lanes::readHex(value.text, size_t(value.length), begin_, bits);
        break;
    case ShapeGrammar::kInteger: {
        std::int32_t number = 0;
        read = lanes::readWhole(value.text, size_t(value.length), begin_, number);
        bits = std::uint32_t(number);
        break;
    }
    case ShapeGrammar::kFloat: {
        float number = 0;
        read = lanes::readFloat(value.text, size_t(value.length), begin_, number);
        std::memcpy(&bits, &number, sizeof bits);
        break;
    }
    default:
        break;
    }
    if (!read)
        return writeValueFully(code, value, within);
    reserve(4);
    put32(outPos_, bits);
    outPos_ += 4;
    return true;
}

bool TextShapeConverter::convertTextToken(const Token& name, int depth, int expected)
{
    if (depth >= kMaxTextTokenDepth)
        return fail(kTextOutOfStackSpace,
                    QStringLiteral("tokens nested more than %1 deep").arg(kMaxTextTokenDepth), name.text);

    // Names are looked up in lower case; one longer than every known name is unknown. The grammar
    // tells which token nearly always stands here, so that one is tried first.
    int id = 0;
    if (expected > 0 && sameName(name, names_.name(expected))) {
        id = expected;
    } else if (name.length <= qsizetype(ShapeTokenNames::kLongestName)) {
        char lower[ShapeTokenNames::kLongestName];
        for (qsizetype i = 0; i < name.length; ++i) {
            const char c = static_cast<char>(name.text[i]);
            lower[i] = c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
        }
        id = names_.tokenIdFromName(std::string_view(lower, size_t(name.length)));
    }

    const qsizetype start = outPos_;
    reserve(kTokenHeader);
    put32(start, std::uint32_t(id));

    Token token;
    if (!expectToken(token, name))
        return false;
    if (token.is('(')) {
        outData_[start + 8] = 0;
        outPos_ = start + kTokenHeader;
    } else {
        if (token.length > kLongestLabel)
            return fail(kTextOverflow,
                        QStringLiteral("the label of %1 is longer than %2 characters")
                            .arg(quoted(name))
                            .arg(kLongestLabel),
                        token.text);
        outData_[start + 8] = static_cast<char>(token.length);
        outPos_ = start + kTokenHeader;
        putText(token);
        // The token after a label stands where the "(" does, whatever it is.
        if (!expectToken(token, name))
            return false;
    }

    const std::uint16_t* codes = grammar_.codes(id);
    const int codeCount = grammar_.codeCount(id);
    int k = 0;
    if (!expectToken(token, name))
        return false;
    while (!token.is(')')) {
        if (k >= codeCount)
            return grammarExhausted(name, codeCount);
        // Optional marks and alternative separators only document the grammar.
        while (codes[k] >= ShapeGrammar::kAlternative || codes[k] == ShapeGrammar::kOptional) {
            if (++k >= codeCount)
                return grammarExhausted(name, codeCount);
        }
        const int code = codes[k];
        if (code >= ShapeGrammar::kHex && code <= ShapeGrammar::kString) {
            if (!writeValue(code, token, name))
                return false;
            ++k;
        } else if (code == ShapeGrammar::kRepeat) {
            // Every further value has the kind of the first code after the repeat mark that is no
            // mark or separator (those are all from kOptional up).
            while (codes[k] >= ShapeGrammar::kOptional) {
                if (++k >= codeCount)
                    return grammarExhausted(name, codeCount);
            }
            const int kind = codes[k];
            while (!token.is(')')) {
                if (kind < ShapeGrammar::kHex) {
                    if (!convertTextToken(token, depth + 1, kind))
                        return false;
                } else if (kind <= ShapeGrammar::kString) {
                    if (!writeValue(kind, token, name))
                        return false;
                }
                if (!expectToken(token, name))
                    return false;
            }
            break;
        } else {
            if (!convertTextToken(token, depth + 1, code))
                return false;
            ++k;
        }
        if (!expectToken(token, name))
            return false;
    }

    const qsizetype length = outPos_ - start - 8;
    if (length > qsizetype(UINT32_MAX))
        return fail(kTextOverflow, QStringLiteral("%1 is too long for the binary form").arg(quoted(name)), name.text);
    put32(start + 4, std::uint32_t(length));
    return true;
}

bool TextShapeConverter::writeValueFully(int code, const Token& value, const Token& within)
{
    TextValueStatus status = TextValueStatus::Ok;
    std::uint32_t bits = 0;
    switch (code) {
    case ShapeGrammar::kHex:
        status = readHexValue(value.text, size_t(value.length), bits);
        break;
    case ShapeGrammar::kInteger: {
        std::int32_t number = 0;
        status = readWholeNumber(value.text, size_t(value.length), number);
        bits = std::uint32_t(number);
        break;
    }
    case ShapeGrammar::kFloat: {
        float number = 0;
        status = readLeadingFloat(value.text, size_t(value.length), number);
        std::memcpy(&bits, &number, sizeof bits);
        break;
    }
    default: // ShapeGrammar::kString
        if (value.length > kLongestString)
            return fail(kTextOverflow,
                        QStringLiteral("a string in %1 is longer than %2 characters")
                            .arg(quoted(within))
                            .arg(kLongestString),
                        value.text);
        reserve(2 + 2 * value.length);
        outData_[outPos_] = static_cast<char>(value.length & 0xFF);
        outData_[outPos_ + 1] = static_cast<char>(value.length >> 8);
        outPos_ += 2;
        putText(value);
        return true;
    }
    if (status == TextValueStatus::NotANumber) {
        const char* kind = code == ShapeGrammar::kHex ? "a hexadecimal value" : "a whole number";
        return fail(kTextTypeMismatch,
                    QStringLiteral("%1 in %2 is not %3").arg(quoted(value), quoted(within), QLatin1String(kind)),
                    value.text);
    }
    if (status == TextValueStatus::Overflow)
        return fail(kTextOverflow, QStringLiteral("%1 in %2 is out of range").arg(quoted(value), quoted(within)),
                    value.text);
    reserve(4);
    put32(outPos_, bits);
    outPos_ += 4;
    return true;
}

bool TextShapeConverter::convert(QByteArray& binary)
{
    Token token;
    const qsizetype signatureLength = qsizetype(sizeof kTextShapeSignature - 1);
    if (!nextTextToken(token) || token.length != signatureLength
        || !std::equal(token.text, token.text + token.length, kTextShapeSignature)) {
        error_ = TextShapeError();
        return fail(kTextInvalidArgument, QStringLiteral("the data does not begin with the text shape signature"),
                    begin_);
    }
    if (!nextTextToken(token)) {
        if (failed())
            return false;
        return fail(kTextInputPastEnd, QStringLiteral("the text holds no shape after its signature"), end_);
    }

    // A well-formed text is longer than its binary form, so one allocation nearly always does.
    out_ = &binary;
    const qsizetype size = (end_ - begin_) * 2 + kFileHeader + kTokenHeader;
    if (binary.isDetached() && binary.capacity() >= size)
        binary.resize(size);
    else
        binary = takeLoadBuffer(size);
    outData_ = binary.data();
    outCapacity_ = binary.size();
    std::memcpy(outData_, begin_, kFileHeader);  // the signature's first characters fill it
    outPos_ = kFileHeader;
    // The shape is the top token: whatever follows its ")" (a stray one, a comment) is not read.
    if (!convertTextToken(token, 0))
        return false;
    binary.truncate(outPos_);
    return true;
}

bool TextShapeConverter::grammarExhausted(const Token& name, int codeCount)
{
    if (codeCount == 0)
        return fail(kTextSubscriptOutOfRange, QStringLiteral("%1 may hold no values").arg(quoted(name)), name.text);
    return fail(kTextSubscriptOutOfRange,
                QStringLiteral("%1 holds more values than its grammar allows").arg(quoted(name)), name.text);
}

bool TextShapeConverter::fail(int number, const QString& detail, const char16_t* at)
{
    static const char* const kStandardText[] = {
        "Invalid procedure call or argument", "Overflow", "Subscript out of range",
        "Type mismatch", "Out of stack space", "Input past end of file"};
    const char* standard = "";
    switch (number) {
    case kTextInvalidArgument: standard = kStandardText[0]; break;
    case kTextOverflow: standard = kStandardText[1]; break;
    case kTextSubscriptOutOfRange: standard = kStandardText[2]; break;
    case kTextTypeMismatch: standard = kStandardText[3]; break;
    case kTextOutOfStackSpace: standard = kStandardText[4]; break;
    case kTextInputPastEnd: standard = kStandardText[5]; break;
    }
    error_.number = number;
    error_.offset = qint64(std::min(at, end_) - begin_) * 2;
    error_.description = QStringLiteral("%1: %2 (line %3)").arg(QLatin1String(standard), detail).arg(lineAt(at));
    return false;
}

inline void TextShapeConverter::reserve(qsizetype bytes)
{
    if (outPos_ + bytes <= outCapacity_)
        return;
    outCapacity_ = std::max(outCapacity_ * 2, outPos_ + bytes);
    out_->resize(outCapacity_);
    outData_ = out_->data();
}

inline void TextShapeConverter::put32(qsizetype at, std::uint32_t value)
{
    std::memcpy(outData_ + at, &value, 4);
}

// Each character as two bytes: its 8-bit code, then 0.
void TextShapeConverter::putText(const Token& token)
{
    reserve(2 * token.length);
    std::memcpy(outData_ + outPos_, token.text, size_t(2 * token.length));
    outPos_ += 2 * token.length;
}

int TextShapeConverter::lineAt(const char16_t* at) const
{
    return 1 + int(std::count(begin_, std::min(at, end_), u'\n'));
}

QString TextShapeConverter::quoted(const Token& token)
{
    constexpr qsizetype kShown = 40;
    QString text;
    text.reserve(int(std::min(token.length, kShown)) + 5);
    for (qsizetype i = 0; i < std::min(token.length, kShown); ++i)
        text.append(QChar(token.text[i]));
    if (token.length > kShown)
        text.append(QLatin1String("..."));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace orbicam
