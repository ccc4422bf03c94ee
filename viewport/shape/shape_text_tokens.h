#pragma once

#include <cstddef>
#include <string_view>

namespace orbicam {

// Names of the tokens of a shape file, by token number. Numbers 1 to 131 and 249 to 251 have a
// name; every other number has none.
class ShapeTokenNames {
public:
    static constexpr int kCount = 256;
    static constexpr std::size_t kLongestName = 27;

    // The table and its first-letter index, built once.
    static const ShapeTokenNames& instance();

    // The lower-case name of a token number; empty when the number has none.
    std::string_view name(int number) const;

    // The number of a lower-case name: compared exactly with each name that begins with the same
    // letter. 0 when there is none, and for a name that does not begin with a letter a to z.
    int tokenIdFromName(std::string_view name) const;

    // The numbers of the names that begin with `letter` (a to z) in ascending order, followed by 0.
    const unsigned char* namesStartingWith(char letter) const;

private:
    ShapeTokenNames();
    void initTokenNames();

    static constexpr int kMostNamesPerLetter = 23;
    std::string_view names_[kCount];
    unsigned char index_[26][kMostNamesPerLetter + 1] = {};
};

} // namespace orbicam
