#pragma once

#include <QString>

// The table of simulator file types: for a file type (lower-case extension) and, for "dat" files,
// the sub-type (base name), the first element the reader skips to and the signature line.
namespace quillset {

// The first element of the reference file type, whose first item is named from the file text.
inline constexpr char kReferenceElement[] = "*";
// Marks a counted first element: a count line, then a flat list of like items.
inline constexpr QChar kCountedMark = QLatin1Char('#');

struct FileType {
    QString firstElement; // with kCountedMark in front for counted rows, "" for none
    QString signature;    // 30 characters, "" for none
};

// The first matching row; `subFileType` is compared in lower case.
FileType fileTypeOf(const QString& fileType, const QString& subFileType);

// The header line as characters: U+00FF U+00FE (standing for the byte-order mark), then the signature.
QString firstLineOf(const FileType& type);

} // namespace quillset
