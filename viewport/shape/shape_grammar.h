#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace orbicam {

// What each token of a text shape holds, read from the library's grammar resource, which the build
// makes from the readable rows of shape_grammar.txt. The resource is a run of records of 16-bit little-endian units: a token number (its low byte selects the
// entry), the token's item codes, and the end mark 0xFFFF. A record's grammar string is the bytes
// between its token number and its first byte 0xFF; item code k is bytes 2k and 2k + 1 of it.
class ShapeGrammar {
public:
    // Item codes; every code below kHex names a nested token.
    enum Code : std::uint16_t {
        kHex = 512,          // H: 4 bytes written from hexadecimal
        kInteger = 513,      // I: 4 bytes, a whole number
        kFloat = 514,        // F: a 32-bit float
        kString = 515,       // S: 16-bit character count, then the characters
        kOptional = 1024,    // O: starts and ends an optional stretch
        kRepeat = 1025,      // R: every further value of the token is of the element's kind
        kAlternative = 4096, // /: separates alternatives
    };

    static constexpr int kEntries = 256;

    // Path of the grammar resource compiled into the library: type "BNF", identifier 101.
    static const QString& resourcePath();

    // The library's grammar, read from its resource once.
    static const ShapeGrammar& instance();

    explicit ShapeGrammar(const QByteArray& resource);

    int recordCount() const { return records_; }
    // The grammar string of a token; empty when its number has no record.
    QByteArray grammarString(int token) const;
    // The item codes of a token: codeCount of them from codes (no codes for a number without a
    // record).
    int codeCount(int token) const { return counts_[token & 0xFF]; }
    const std::uint16_t* codes(int token) const { return codes_.data() + offsets_[token & 0xFF]; }

private:
    int records_ = 0;
    std::vector<std::uint16_t> codes_;
    std::vector<char> strings_;
    std::uint32_t offsets_[kEntries] = {};
    std::uint32_t counts_[kEntries] = {};
    std::uint32_t stringOffsets_[kEntries] = {};
    std::uint32_t stringLengths_[kEntries] = {};
};

} // namespace orbicam
