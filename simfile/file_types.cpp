/*
 * Maps a file type and an optional subtype to the first element and the signature that a file of
 * that type starts with, using a fixed table searched in order. fileTypeOf compares the type
 * exactly and the subtype in lower case. For counted rows it puts kCountedMark before the first
 * element, and it returns an empty FileType when no row fits. firstLineOf builds a file's first
 * line from the two mark characters followed by the signature.
 */
#include "simfile/file_types.h"

namespace quillset {
namespace {

// A null subType matches any subtype. The "dat" row with a null subType comes after every subtyped
// "dat" row, so it is reached only when none of those fits.
struct Row {
    const char* type;
    const char* subType; // nullptr: any
    const char* firstElement;
    // When true, fileTypeOf puts kCountedMark in front of firstElement.
    bool counted;
    const char* signature;
};

// Tested in order; the first equal row wins.
constexpr Row kRows[] = {
    {"eng", nullptr, "Wagon", false, "SIMISA@@@@@@@@@@JINX0D0t______"},
    {"wag", nullptr, "Wagon", false, "SIMISA@@@@@@@@@@JINX0D0t______"},
    {"sd", nullptr, "shape", false, "SIMISA@@@@@@@@@@JINX0t1t______"},
    {"s", nullptr, "Shape", false, "SIMISA@@@@@@@@@@JINX0s1t______"},
    {"con", nullptr, "Train", false, "SIMISA@@@@@@@@@@JINX0D0t______"},
    {"ws", nullptr, "Tr_Worldsoundfile", false, "SIMISA@@@@@@@@@@JINX0W0t______"},
    {"w", nullptr, "Tr_Worldfile", false, "SIMISA@@@@@@@@@@JINX0w0t______"},
    {"cvf", nullptr, "Tr_CabViewFile", false, "SIMISA@@@@@@@@@@JINX0h0t______"},
    {"dat", "carspawn", "CarSpawnerItem", true, "SIMISA@@@@@@@@@@JINX0v1t______"},
    {"dat", "forest", "Forest", true, "SIMISA@@@@@@@@@@JINX0F0t______"},
    {"dat", "gantry", "Tr_GantryFile", false, "SIMISA@@@@@@@@@@JINX0g0t______"},
    {"dat", "sigcfg", "LightTextures", false, "SIMISA@@@@@@@@@@JINX0G0t______"},
    {"dat", "sigscr", "", false, ""},
    {"dat", "speedpost", "Speedpost_Set", false, "SIMISA@@@@@@@@@@JINX0t1t______"},
    {"dat", "ttype", "TrackType", true, "SIMISA@@@@@@@@@@JINX0t1t______"},
    {"dat", "tsection", "TrackSections", false, "SIMISA@@@@@@@@@@JINX0F0t______"},
    {"dat", "ssource", "Sound", false, "SIMISA@@@@@@@@@@JINX0Z1t______"},
    {"dat", "telepole", "TPoleConfigData", false, "SIMISA@@@@@@@@@@JINX0r1t______"},
    {"dat", "td_idx", "terrain_desc", false, "SIMISA@@@@@@@@@@JINX0D0t______"},
    {"dat", nullptr, "TrGUI_", false, "SIMISA@@@@@@@@@@JINX0w1t______"},
    {"rit", nullptr, "TrItemTable", false, "SIMISA@@@@@@@@@@JINX0T0t______"},
    {"rdb", nullptr, "TrackDB", false, "SIMISA@@@@@@@@@@JINX0T0t______"},
    {"tit", nullptr, "TrItemTable", false, "SIMISA@@@@@@@@@@JINX0T0t______"},
    {"tdb", nullptr, "TrackDB", false, "SIMISA@@@@@@@@@@JINX0T0t______"},
    {"haz", nullptr, "Tr_Worldfile", false, "SIMISA@@@@@@@@@@JINX0h0t______"},
    {"ref", nullptr, kReferenceElement, false, "SIMISA@@@@@@@@@@JINX0r1t______"},
    {"trk", nullptr, "Tr_RouteFile", false, "SIMISA@@@@@@@@@@JINX0r0t______"},
    {"sms", nullptr, "Tr_SMS", false, "SIMISA@@@@@@@@@@JINX0x1t______"},
    {"act", nullptr, "Tr_Activity", false, "SIMISA@@@@@@@@@@JINX0a0t______"},
    {"env", nullptr, "world", false, "SIMISA@@@@@@@@@@JINX0w0t______"},
    {"pat", nullptr, "Serial", false, "SIMISA@@@@@@@@@@JINX0P0t______"},
    {"srv", nullptr, "Service_Definition", false, "SIMISA@@@@@@@@@@JINX0v0t______"},
    {"trf", nullptr, "Traffic_Definition", false, "SIMISA@@@@@@@@@@JINX0f0t______"},
    {"td", nullptr, "", false, "SIMISA@@@@@@@@@@JINX0d1b______"},
    {"t", nullptr, "", false, "SIMISA@@@@@@@@@@JINX0t6b______"},
    {"iom", nullptr, "Tr_", false, "SIMISA@@@@@@@@@@JINX0i0b______"},
    {"sav", nullptr, "", false, "SIMISA@@@@@@@@@@JINX0v0b______"},
};

// U+00FF U+00FE: the byte-order mark as the writer encodes it, one byte each.
constexpr char16_t kMarkCharacters[] = {0x00FF, 0x00FE};

} // namespace

FileType fileTypeOf(const QString& fileType, const QString& subFileType)
{
    // Only the subtype is lowered; the type must equal the row's type exactly. So type "ENG" finds
    // no row, while type "dat" with subtype "Forest" finds the forest row.
    const QString sub = subFileType.toLower();
    for (const Row& row : kRows) {
        if (fileType != QLatin1String(row.type))
            continue;
        // For type "dat" and subtype "unknown", every subtyped "dat" row is skipped and the row
        // whose first element is "TrGUI_" is returned.
        if (row.subType && sub != QLatin1String(row.subType))
            continue;
        // Rows with an empty firstElement, such as sigscr, still match and return their empty
        // strings.
        QString first = QLatin1String(row.firstElement);
        if (row.counted)
            first.prepend(kCountedMark);
        return {first, QLatin1String(row.signature)};
    }
    // No row fits the pair, so a default-constructed FileType is returned.
    return {};
}

QString firstLineOf(const FileType& type)
{
    // The two mark characters come first, so the result is always two characters longer than
    // type.signature.
    return QString::fromUtf16(kMarkCharacters, 2) + type.signature;
}

} // namespace quillset
