// Makes the text-shape grammar resource from its readable rows:
//   make_shape_grammar ROWS OUTPUT
// ROWS is viewport/shape/shape_grammar.txt (its head comment explains the rows); OUTPUT gets one
// record per row: the token number and each item code as 16-bit little-endian units, then the end
// mark 0xFFFF. Names are looked up in the library's token-name table, which the row's number must
// agree with. Run at build time; any fault in the rows stops the build with the row's line.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "viewport/shape/shape_grammar.h"
#include "viewport/shape/shape_text_tokens.h"

namespace {

using orbicam::ShapeGrammar;
using orbicam::ShapeTokenNames;

struct Row {
    int line = 0;
    std::string name;
    std::string number;
    std::string pattern;
};

[[noreturn]] void fail(const std::string& where, const std::string& what)
{
    std::fprintf(stderr, "make_shape_grammar: %s: %s\n", where.c_str(), what.c_str());
    std::exit(1);
}

std::vector<Row> readRows(const char* path)
{
    std::ifstream in(path);
    if (!in)
        fail(path, "cannot be read");
    std::vector<Row> rows;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        text = text.substr(0, text.find('#'));
        if (text.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        if (text[0] == ' ' || text[0] == '\t') {
            if (rows.empty())
                fail(std::string(path) + ":" + std::to_string(line), "goes on with no row above it");
            rows.back().pattern += ' ' + text;
            continue;
        }
        Row row;
        row.line = line;
        std::istringstream words(text);
        words >> row.name >> row.number;
        std::getline(words, row.pattern);
        rows.push_back(row);
    }
    return rows;
}

void put16(std::vector<std::uint8_t>& out, unsigned value)
{
    out.push_back(std::uint8_t(value & 0xFF));
    out.push_back(std::uint8_t(value >> 8));
}

// The code of one item: a value kind, a mark, a token name or a token number.
unsigned itemCode(const std::string& item, const std::string& where)
{
    static const struct {
        const char* word;
        unsigned code;
    } kKinds[] = {
        {"H", ShapeGrammar::kHex},      {"I", ShapeGrammar::kInteger},  {"F", ShapeGrammar::kFloat},
        {"S", ShapeGrammar::kString},   {"O", ShapeGrammar::kOptional}, {"R", ShapeGrammar::kRepeat},
        {"/", ShapeGrammar::kAlternative},
    };
    for (const auto& kind : kKinds)
        if (item == kind.word)
            return kind.code;
    if (item.find_first_not_of("0123456789") == std::string::npos) {
        const unsigned number = unsigned(std::stoul(item));
        if (number >= ShapeGrammar::kHex)
            fail(where, "token number " + item + " is no token");
        return number;
    }
    const int number = ShapeTokenNames::instance().tokenIdFromName(item);
    if (number == 0)
        fail(where, "no token is named \"" + item + "\"");
    return unsigned(number);
}

// One record: the token number, the item codes, the end mark.
void writeRecord(const Row& row, const std::string& where, std::vector<std::uint8_t>& out)
{
    const int number = ShapeTokenNames::instance().tokenIdFromName(row.name);
    if (number == 0 || std::to_string(number) != row.number)
        fail(where, "\"" + row.name + "\" is token " + std::to_string(number) + ", not " + row.number);
    std::string pattern = row.pattern;
    for (std::size_t at = 0; (at = pattern.find_first_of("{}", at)) != std::string::npos; at += 3)
        pattern.replace(at, 1, std::string(" ") + pattern[at] + ' ');
    const std::size_t start = out.size();
    put16(out, unsigned(number));
    std::istringstream items(pattern);
    bool inAlternatives = false;
    std::vector<std::uint8_t> alternatives;
    for (std::string item; items >> item;) {
        if (item == "{" || item == "}") {
            if ((item == "{") == inAlternatives)
                fail(where, "unbalanced braces");
            inAlternatives = item == "{";
            // The documentation-only form: each byte b of the list's codes as 08 00 01 00 b.
            if (!inAlternatives)
                for (std::uint8_t b : alternatives)
                    out.insert(out.end(), {0x08, 0x00, 0x01, 0x00, b});
            alternatives.clear();
            continue;
        }
        put16(inAlternatives ? alternatives : out, itemCode(item, where));
    }
    if (inAlternatives)
        fail(where, "unbalanced braces");
    // A grammar string ends at its first byte 0xFF.
    for (std::size_t i = start; i < out.size(); ++i)
        if (out[i] == 0xFF)
            fail(where, "a code holds the byte 0xFF, which would end the record");
    put16(out, 0xFFFF);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_shape_grammar ROWS OUTPUT\n");
        return 2;
    }
    std::vector<std::uint8_t> out;
    for (const Row& row : readRows(argv[1]))
        writeRecord(row, std::string(argv[1]) + ":" + std::to_string(row.line), out);
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    if (!file)
        fail(argv[2], "cannot be written");
    return 0;
}
