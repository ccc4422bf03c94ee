/*
 * Checks GenerateXML line by line. A reset vehicle with no sprites must reproduce
 * kNewVehicleDocument byte for byte, and each variation applies its setup to a fresh reset vehicle
 * and sprite list and must then differ from that base only in its expected lines. Differences come
 * from a longest-common-subsequence line diff, and the helpers build expected lines in the same
 * "number text" form the diff uses. A last test checks that generation leaves the vehicle
 * untouched and gives the same text when repeated.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>

#include "app/vehicle/vehicle_definition.h"
#include "app/objectxml/object_xml_writer.h"
#include "new_vehicle_document.h"

using editor::SpriteEntry;
using editor::SpriteList;
using editor::VehicleDefinition;
using objectxml::GenerateXML;

namespace {

// The document ends with CRLF, so splitting leaves a trailing empty string, which is dropped so
// that the list holds exactly the document's lines: "a\r\nb\r\n" gives "a" and "b". A bare "\n"
// would stay inside a line, which is why the variations test counts newlines separately.
QStringList linesOf(const QString& document)
{
    QStringList lines = document.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Lines of `before` missing from `after` (numbered in `before`) and lines new in `after` (numbered
// in `after`), over a longest common subsequence; numbers count from 1.
struct LineDiff {
    // Each entry is "number text", numbered in the old document; added entries are numbered in the
    // new one.
    QStringList removed;
    QStringList added;
};

// lcs[i][j] is the length of the longest common subsequence of a from i and b from j. The table
// has a zero border row and column and is filled from the bottom-right, so each cell reads only
// cells already computed.
LineDiff diff(const QStringList& a, const QStringList& b)
{
    const int n = a.size(), m = b.size();
    std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
    for (int i = n - 1; i >= 0; --i)
        for (int j = m - 1; j >= 0; --j)
            lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    LineDiff d;
    int i = 0, j = 0;
    // Equal lines advance both sides. Otherwise a line of a is dropped when b is used up or when
    // dropping it keeps at least as long a common subsequence, so on ties the removal comes first.
    // Example: a = [x, y], b = [x, z]: x matches; at i=1, j=1 both options give 0, so "2 y" is
    // removed, then a is used up and "2 z" is added.
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) {
            ++i, ++j;
        } else if (j == m || (i < n && lcs[i + 1][j] >= lcs[i][j + 1])) {
            d.removed << QStringLiteral("%1 %2").arg(i + 1).arg(a[i]);
            ++i;
        } else {
            d.added << QStringLiteral("%1 %2").arg(j + 1).arg(b[j]);
            ++j;
        }
    }
    return d;
}

// Builds an expected diff entry from a UTF-8 literal in the same "number text" form as diff.
QString line(int number, const char* text) { return QStringLiteral("%1 %2").arg(number).arg(QString::fromUtf8(text)); }

QString numbered(int number, const QString& text) { return QStringLiteral("%1 %2").arg(number).arg(text); }

// The lines an inactive sprite set loses and an active one gains, from the line numbers of the set's
// opening line in the old and the new document.
void activateSpriteSet(QStringList& removed, QStringList& added, int oldOpen, int newOpen, const QString& numdir,
                       int symmetry, int reversed)
{
    // An inactive set and an active set differ only in these lines; the other lines of the block
    // are matched by the diff. Nothing else is removed and nine lines (ten when reversed) are
    // added, so each activated set grows by five lines: with four sets, the second opens at 61 in
    // the old document and 66 in the new one, and the third at 72 and 82.
    removed << numbered(oldOpen + 1, "\t\t<variable name=\"numdir\" size=\"1\">0</variable>")
            << numbered(oldOpen + 2, "\t\t<variable name=\"vehtype\" size=\"1\">0</variable>")
            << numbered(oldOpen + 3, "\t\t<variable name=\"numunits\" size=\"1\">0</variable>")
            << numbered(oldOpen + 6, "\t\t\t<bit name=\"hassprites\">0</bit>");
    // The reversed bit line differs only when the set is reversed, because the inactive block
    // holds 0 there.
    if (reversed)
        removed << numbered(oldOpen + 7, "\t\t\t<bit name=\"reversed\">0</bit>");
    // numdir carries the set's text field as is; symmetry becomes the bit_1 value.
    added << numbered(newOpen + 1, QStringLiteral("\t\t<variable name=\"numdir\" size=\"1\">%1</variable>").arg(numdir))
          << numbered(newOpen + 2, "\t\t<unknown name=\"field_1\" size=\"1\">32</unknown>")
          << numbered(newOpen + 3, "\t\t<unknown name=\"field_2\" size=\"1\">1</unknown>")
          << numbered(newOpen + 4, "\t\t<variable name=\"vehtype\" size=\"1\">1</variable>")
          << numbered(newOpen + 5, "\t\t<variable name=\"numunits\" size=\"1\">1</variable>")
          << numbered(newOpen + 6, "\t\t<unknown name=\"field_5\" size=\"1\">1</unknown>")
          << numbered(newOpen + 9, "\t\t\t<bit name=\"hassprites\">1</bit>")
          << numbered(newOpen + 10, QStringLiteral("\t\t\t<bit name=\"bit_1\">%1</bit>").arg(symmetry))
          << numbered(newOpen + 11, "\t\t\t<bit name=\"bit_3\">1</bit>");
    if (reversed)
        added << numbered(newOpen + 12, "\t\t\t<bit name=\"reversed\">1</bit>");
}

// The lines an inactive vehicle part gains when it becomes active with the default texts.
void activatePart(QStringList& added, int newOpen)
{
    // Nothing is removed, so each activated part is four lines longer: with four parts the second,
    // third and fourth open at 22, 30 and 38 in the new document.
    added << numbered(newOpen + 2, "\t\t<unknown name=\"field_1\" size=\"1\">0</unknown>")
          << numbered(newOpen + 3, "\t\t<unknown name=\"field_2\" size=\"1\">255</unknown>")
          << numbered(newOpen + 4, "\t\t<unknown name=\"field_3\" size=\"1\">255</unknown>")
          << numbered(newOpen + 6, "\t\t<unknown name=\"field_5\" size=\"1\">0</unknown>");
}

// The six lines of one sprite element, starting at line first; path must already be in its escaped
// output form.
QStringList spriteElement(int first, const char* id, const char* xofs, const char* yofs, const char* path)
{
    return {numbered(first, QStringLiteral("\t<sprite id=\"%1\" xofs=\"%2\" yofs=\"%3\">").arg(id, xofs, yofs)),
            line(first + 1, "\t\t<bit name=\"hasdata\">1</bit>"),
            line(first + 2, "\t\t<bit name=\"chunked\">1</bit>"),
            line(first + 3, "\t\t<bit name=\"copy\">0</bit>"),
            numbered(first + 4, QStringLiteral("\t\t<pngfile>%1</pngfile>").arg(QString::fromUtf8(path))),
            line(first + 5, "\t</sprite>")};
}

// One case of the variations test: name labels failures, setup changes a fresh reset vehicle and
// sprite list, and removed and added are the exact diff entries expected against the base
// document.
struct Variation {
    const char* name;
    std::function<void(VehicleDefinition&, SpriteList&)> setup;
    QStringList removed;
    QStringList added;
};

std::vector<Variation> variations()
{
    std::vector<Variation> v;

    {
        Variation c{"two vehicle parts", [](VehicleDefinition& d, SpriteList&) { d.setCode("cbxNrOfDisplayedSprites", 2); },
                    {line(5, "\t<unknown name=\"field_4\" size=\"1\">1</unknown>")},
                    {line(5, "\t<unknown name=\"field_4\" size=\"1\">2</unknown>")}};
        activatePart(c.added, 22);
        v.push_back(c);
    }
    {
        Variation c{"four vehicle parts", [](VehicleDefinition& d, SpriteList&) { d.setCode("cbxNrOfDisplayedSprites", 4); },
                    {line(5, "\t<unknown name=\"field_4\" size=\"1\">1</unknown>")},
                    {line(5, "\t<unknown name=\"field_4\" size=\"1\">4</unknown>")}};
        for (int open : {22, 30, 38})
            activatePart(c.added, open);
        v.push_back(c);
    }
    {
        Variation c{"two sprite sets", [](VehicleDefinition& d, SpriteList&) { d.setCode("cbxNrOfSprites", 2); }, {}, {}};
        activateSpriteSet(c.removed, c.added, 50, 50, "64", 0, 0);
        v.push_back(c);
    }
    {
        // Sets two to four are activated; set index 3 also gets numdir text "8", bit_1 and the
        // reversed bit, hence the last call's "8", 1, 1.
        Variation c{"four sprite sets, the last one changed",
                    [](VehicleDefinition& d, SpriteList&) {
                        d.setCode("cbxNrOfSprites", 4);
                        d.setText("txtSpriteField0", 3, "8");
                        d.setCode("cbxSpriteFlag1", 3, 1);
                        d.setCode("cbxSpriteFlagReversed", 3, 1);
                    },
                    {},
                    {}};
        activateSpriteSet(c.removed, c.added, 50, 50, "64", 0, 0);
        activateSpriteSet(c.removed, c.added, 61, 66, "64", 0, 0);
        activateSpriteSet(c.removed, c.added, 72, 82, "8", 1, 1);
        v.push_back(c);
    }
    v.push_back({"bogey sprites present", [](VehicleDefinition& d, SpriteList&) { d.setCode("cbxBogeySprites", 1); },
                 {},
                 {line(83, "\t<unknown name=\"field_B4[0]\" size=\"1\">1</unknown>"),
                  line(84, "\t<unknown name=\"field_B4[1]\" size=\"1\">7</unknown>")}});
    v.push_back({"one track requirement", [](VehicleDefinition& d, SpriteList&) { d.setCode("cbxTrackModCatenary", 1); },
                 {line(6, "\t<variable name=\"nummods\" size=\"1\">0</variable>")},
                 {line(6, "\t<variable name=\"nummods\" size=\"1\">1</variable>"),
                  line(123, "\t<useobject desc=\"trackmod\" class=\"16\">TREXCAT1</useobject>")}});
    v.push_back({"two track requirements",
                 [](VehicleDefinition& d, SpriteList&) {
                     d.setCode("cbxTrackMod3rdRail", 1);
                     d.setCode("cbxTrackModRackRail", 1);
                 },
                 {line(6, "\t<variable name=\"nummods\" size=\"1\">0</variable>")},
                 {line(6, "\t<variable name=\"nummods\" size=\"1\">2</variable>"),
                  line(123, "\t<useobject desc=\"trackmod[0]\" class=\"16\">TREX3RL </useobject>"),
                  line(124, "\t<useobject desc=\"trackmod[1]\" class=\"16\">TREXRACK</useobject>")}});
    v.push_back({"three track requirements",
                 [](VehicleDefinition& d, SpriteList&) {
                     d.setCode("cbxTrackMod3rdRail", 1);
                     d.setCode("cbxTrackModCatenary", 1);
                     d.setCode("cbxTrackModRackRail", 1);
                 },
                 {line(6, "\t<variable name=\"nummods\" size=\"1\">0</variable>")},
                 {line(6, "\t<variable name=\"nummods\" size=\"1\">3</variable>"),
                  line(123, "\t<useobject desc=\"trackmod[0]\" class=\"16\">TREX3RL </useobject>"),
                  line(124, "\t<useobject desc=\"trackmod[1]\" class=\"16\">TREXCAT1</useobject>"),
                  line(125, "\t<useobject desc=\"trackmod[2]\" class=\"16\">TREXRACK</useobject>")}});
    // Compatible names are uppercased and cut or padded to eight characters before escaping, so
    // "x&y" becomes "X&amp;Y" followed by five spaces and "Wagon-long-name" becomes "WAGON-LO". A
    // single entry uses desc "compatible", several are indexed.
    v.push_back({"one compatible vehicle", [](VehicleDefinition& d, SpriteList&) { d.setCompatible({"ab"}); },
                 {line(13, "\t<variable name=\"numcompat\" size=\"1\">0</variable>")},
                 {line(13, "\t<variable name=\"numcompat\" size=\"1\">1</variable>"),
                  line(123, "\t<useobject desc=\"compatible\" class=\"23\">AB      </useobject>")}});
    v.push_back({"three compatible vehicles",
                 [](VehicleDefinition& d, SpriteList&) { d.setCompatible({"loco1", "Wagon-long-name", "x&y"}); },
                 {line(13, "\t<variable name=\"numcompat\" size=\"1\">0</variable>")},
                 {line(13, "\t<variable name=\"numcompat\" size=\"1\">3</variable>"),
                  line(123, "\t<useobject desc=\"compatible[0]\" class=\"23\">LOCO1   </useobject>"),
                  line(124, "\t<useobject desc=\"compatible[1]\" class=\"23\">WAGON-LO</useobject>"),
                  line(125, "\t<useobject desc=\"compatible[2]\" class=\"23\">X&amp;Y     </useobject>")}});
    // Each slot becomes a cargo element with its index and capacity. The amount text is
    // attribute-escaped as is, so an empty amount gives capacity="". Each cargo code expands to
    // its ids with values 0, 512, 1024: code 14 to 5, 6, 7, code 12 to 2, 3 and code 17 to 12, 52.
    v.push_back({"cargo slots with combined cargo types",
                 [](VehicleDefinition& d, SpriteList&) {
                     d.setCode("cbxNrOfCargoSlots", 3);
                     d.setCode("cbxCargoType", 0, 14);
                     d.setText("txtCargoAmount", 0, "40");
                     d.setCode("cbxCargoType", 1, 12);
                     d.setText("txtCargoAmount", 1, "");
                     d.setCode("cbxCargoType", 2, 17);
                     d.setText("txtCargoAmount", 2, "<\"5\">");
                 },
                 {},
                 {line(123, "\t<cargo num=\"0\" capacity=\"40\">"),
                  line(124, "\t\t<cargotype id=\"5\">0</cargotype>"),
                  line(125, "\t\t<cargotype id=\"6\">512</cargotype>"),
                  line(126, "\t\t<cargotype id=\"7\">1024</cargotype>"),
                  line(127, "\t</cargo>"),
                  line(128, "\t<cargo num=\"1\" capacity=\"\">"),
                  line(129, "\t\t<cargotype id=\"2\">0</cargotype>"),
                  line(130, "\t\t<cargotype id=\"3\">512</cargotype>"),
                  line(131, "\t</cargo>"),
                  line(132, "\t<cargo num=\"2\" capacity=\"&lt;&quot;5&quot;&gt;\">"),
                  line(133, "\t\t<cargotype id=\"12\">0</cargotype>"),
                  line(134, "\t\t<cargotype id=\"52\">512</cargotype>"),
                  line(135, "\t</cargo>")}});
    {
        Variation c{"running sound 9", [](VehicleDefinition& d, SpriteList&) { d.setCode("cbxRunningSoundEffect", 9); },
                    {line(105, "\t<variable name=\"startsndtype\" size=\"1\">1</variable>"),
                     line(106, "\t<unknown name=\"field_11A[3]\" size=\"1\">4</unknown>"),
                     line(107, "\t<unknown name=\"field_11A[5]\" size=\"1\">9</unknown>"),
                     line(108, "\t<unknown name=\"field_11A[6]\" size=\"1\">200</unknown>"),
                     line(109, "\t<unknown name=\"field_11A[7]\" size=\"1\">50</unknown>"),
                     line(110, "\t<unknown name=\"field_11A[8]\" size=\"1\">17</unknown>"),
                     line(111, "\t<unknown name=\"field_11A[9]\" size=\"1\">180</unknown>"),
                     line(112, "\t<unknown name=\"field_11A[10]\" size=\"1\">210</unknown>"),
                     line(123, "\t<useobject desc=\"startsnd\" class=\"1\">SNDTR1  </useobject>")},
                    {line(105, "\t<variable name=\"startsndtype\" size=\"1\">3</variable>")}};
        // Each row is {field_11A index, value}, written on consecutive lines from 106.
        const int pairs[][2] = {{1, 128}, {2, 62},  {3, 170},  {4, 20},   {5, 80},  {6, 35},  {8, 76}, {9, 29},
                                {10, 55}, {12, 76}, {13, 29},  {14, 100}, {16, 208}, {17, 7}, {18, 175},
                                {19, 200}, {20, 44}, {21, 1},  {22, 250}, {24, 7},  {25, 4},  {26, 8}};
        int n = 106;
        for (const auto& p : pairs)
            c.added << numbered(n++, QStringLiteral("\t<unknown name=\"field_11A[%1]\" size=\"1\">%2</unknown>").arg(p[0]).arg(p[1]));
        c.added << line(138, "\t<useobject desc=\"startsnd\" class=\"1\">SNDD9   </useobject>");
        v.push_back(c);
    }
    {
        // Electric sound 1 shares field_11A[10] = 210 with the track sound.
        Variation c{"running sound 13", [](VehicleDefinition& d, SpriteList&) { d.setCode("cbxRunningSoundEffect", 13); },
                    {line(105, "\t<variable name=\"startsndtype\" size=\"1\">1</variable>"),
                     line(106, "\t<unknown name=\"field_11A[3]\" size=\"1\">4</unknown>"),
                     line(107, "\t<unknown name=\"field_11A[5]\" size=\"1\">9</unknown>"),
                     line(108, "\t<unknown name=\"field_11A[6]\" size=\"1\">200</unknown>"),
                     line(109, "\t<unknown name=\"field_11A[7]\" size=\"1\">50</unknown>"),
                     line(110, "\t<unknown name=\"field_11A[8]\" size=\"1\">17</unknown>"),
                     line(111, "\t<unknown name=\"field_11A[9]\" size=\"1\">180</unknown>"),
                     line(123, "\t<useobject desc=\"startsnd\" class=\"1\">SNDTR1  </useobject>")},
                    {line(105, "\t<variable name=\"startsndtype\" size=\"1\">2</variable>")}};
        const int pairs[][2] = {{1, 34}, {2, 86}, {3, 130}, {4, 34}, {5, 86}, {6, 150}, {7, 34}, {8, 86}, {9, 160},
                                {10, 210}, {12, 150}, {14, 2}, {15, 2}, {16, 12}};
        int n = 106;
        for (const auto& p : pairs) {
            // The shared index 10 line is matched by the diff, so it is neither removed nor added,
            // but n still advances so that later pairs keep their line numbers.
            if (p[0] != 10)
                c.added << numbered(n, QStringLiteral("\t<unknown name=\"field_11A[%1]\" size=\"1\">%2</unknown>").arg(p[0]).arg(p[1]));
            ++n;
        }
        c.added << line(130, "\t<useobject desc=\"startsnd\" class=\"1\">SNDE1   </useobject>");
        v.push_back(c);
    }
    v.push_back({"start sound 4", [](VehicleDefinition& d, SpriteList&) { d.setCode("cbxStartSoundEffect", 4); },
                 {line(113, "\t<variable name=\"numsnd\" size=\"1\">0</variable>")},
                 {line(113, "\t<variable name=\"numsnd\" size=\"1\">1</variable>"),
                  line(124, "\t<useobject desc=\"soundeffect\" class=\"1\">SNDW1   </useobject>")}});
    v.push_back({"start sound 12", [](VehicleDefinition& d, SpriteList&) { d.setCode("cbxStartSoundEffect", 12); },
                 {line(113, "\t<variable name=\"numsnd\" size=\"1\">0</variable>")},
                 {line(113, "\t<variable name=\"numsnd\" size=\"1\">1</variable>"),
                  line(124, "\t<useobject desc=\"soundeffect\" class=\"1\">QKS_MGLV</useobject>")}});
    // Several codes are written straight into their lines. cbxAnnounce 0 turns noannounce from 1
    // to 0, track type 1 gives TRACKNG, and visual effect 5 adds a visualeffect useobject at 123,
    // which the base lacks.
    v.push_back({"other codes",
                 [](VehicleDefinition& d, SpriteList&) {
                     d.setCode("cbxSubClass", 118281);
                     d.setCode("cbxRunningCostIndex", 7);
                     d.setCode("cbxColorType", 6);
                     d.setCode("cbxVehPosField4", 0, 130);
                     d.setCode("cbxAnnounce", 0);
                     d.setCode("cbxVisFxType", 5);
                     d.setCode("cbxTrackType", 1);
                     d.setCode("cbxVisualEffect", 5);
                 },
                 {line(2, "<object class=\"0x97\" subclass=\"0x118280\" name=\"NEW     \"><chunk compression=\"1\">"),
                  line(10, "\t<variable name=\"runcostind\" size=\"1\">0</variable>"),
                  line(12, "\t<variable name=\"colourtype\" size=\"1\">3</variable>"),
                  line(19, "\t\t<variable name=\"spriteind\" size=\"1\">0</variable>"),
                  line(98, "\t\t<bit name=\"noannounce\">1</bit>"),
                  line(101, "\t<variable name=\"visfxtype\" size=\"1\">0</variable>"),
                  line(122, "\t<useobject desc=\"tracktype\" class=\"17\">TRACKST </useobject>")},
                 {line(2, "<object class=\"0x97\" subclass=\"0x118281\" name=\"NEW     \"><chunk compression=\"1\">"),
                  line(10, "\t<variable name=\"runcostind\" size=\"1\">7</variable>"),
                  line(12, "\t<variable name=\"colourtype\" size=\"1\">6</variable>"),
                  line(19, "\t\t<variable name=\"spriteind\" size=\"1\">130</variable>"),
                  line(98, "\t\t<bit name=\"noannounce\">0</bit>"),
                  line(101, "\t<variable name=\"visfxtype\" size=\"1\">5</variable>"),
                  line(122, "\t<useobject desc=\"tracktype\" class=\"17\">TRACKNG </useobject>"),
                  line(123, "\t<useobject desc=\"visualeffect\" class=\"3\">SPARK1  </useobject>")}});
    // Text fields are copied into the element text as typed, letters and spaces included, and are
    // not parsed as numbers.
    v.push_back({"text fields holding letters",
                 [](VehicleDefinition& d, SpriteList&) {
                     d.setText("txtPower", "abc");
                     d.setText("txtVehPosField2", 0, " x ");
                     d.setText("txtSpriteField6", 0, "bp");
                 },
                 {line(17, "\t\t<unknown name=\"field_2\" size=\"1\">255</unknown>"),
                  line(41, "\t\t<variable name=\"bogeypos\" size=\"1\">0</variable>"),
                  line(83, "\t<variable name=\"power\" size=\"2\">0</variable>")},
                 {line(17, "\t\t<unknown name=\"field_2\" size=\"1\"> x </unknown>"),
                  line(41, "\t\t<variable name=\"bogeypos\" size=\"1\">bp</variable>"),
                  line(83, "\t<variable name=\"power\" size=\"2\">abc</variable>")}});
    // The internal name is uppercased and padded to eight characters before attribute escaping, so
    // "r&\"d<" gets three spaces. Descriptions are text-escaped: quotes and apostrophes stay, and
    // "%1 %2 50%" passes through unchanged.
    v.push_back({"reserved characters in names and descriptions",
                 [](VehicleDefinition& d, SpriteList&) {
                     d.setText("txtInternalName", "r&\"d<");
                     d.setText("txtDescriptionUS", "a & b < c > \"d\" 'e'");
                     d.setText("txtDescription11", "%1 %2 50%");
                 },
                 {line(2, "<object class=\"0x97\" subclass=\"0x118280\" name=\"NEW     \"><chunk compression=\"1\">"),
                  line(114, "\t<description num=\"0\" language=\"0\">New vehicle</description>"),
                  line(121, "\t<description num=\"0\" language=\"11\">New vehicle</description>")},
                 {line(2, "<object class=\"0x97\" subclass=\"0x118280\" name=\"R&amp;&quot;D&lt;   \"><chunk compression=\"1\">"),
                  line(114, "\t<description num=\"0\" language=\"0\">a &amp; b &lt; c &gt; \"d\" 'e'</description>"),
                  line(121, "\t<description num=\"0\" language=\"11\">%1 %2 50%</description>")}});
    v.push_back({"sprites of a folder with reserved characters",
                 [](VehicleDefinition& d, SpriteList& s) {
                     d.setSpriteFolder("C:\\a&b\\");
                     s = {{"C:\\a&b\\", "5.png", 5, 64, 32}};
                 },
                 {},
                 spriteElement(124, "5", "-32", "-16", "C:\\\\a&amp;b\\\\5.png")});
    {
        // Sprites keep list order and id -1 is written as is. 65 and 33 round half to even to the
        // same -32 and -16 as 64 and 32.
        Variation c{"sprites in list order",
                    [](VehicleDefinition& d, SpriteList& s) {
                        d.setSpriteFolder("/home/u/R&D <1>/");
                        s = {{"/home/u/R&D <1>/", "1.png", 1, 64, 32}, {"/home/u/R&D <1>/", "title.png", -1, 65, 33}};
                    },
                    {},
                    spriteElement(124, "1", "-32", "-16", "/home/u/R&amp;D &lt;1&gt;/1.png")};
        c.added << spriteElement(130, "-1", "-32", "-16", "/home/u/R&amp;D &lt;1&gt;/title.png");
        v.push_back(c);
    }
    // With no sprite folder set on the vehicle no sprite elements are written, so the document
    // equals the base.
    v.push_back({"sprite list without sprite folder",
                 [](VehicleDefinition&, SpriteList& s) { s = {{"", "1.png", 1, 64, 32}}; }, {}, {}});
    return v;
}

} // namespace

// A reset vehicle with an empty sprite list is the base that every variation is diffed against.
TEST(ObjectXmlWriter, NewVehicleDocument)
{
    VehicleDefinition vehicle;
    vehicle.reset();
    const QString document = GenerateXML(vehicle, {});
    EXPECT_EQ(linesOf(document).size(), 124);
    EXPECT_EQ(document.toLatin1(), QByteArray(kNewVehicleDocument));
}

TEST(ObjectXmlWriter, VariationsChangeTheirLinesOnly)
{
    const QStringList base = linesOf(QString::fromLatin1(kNewVehicleDocument));
    for (const Variation& c : variations()) {
        SCOPED_TRACE(c.name);
        VehicleDefinition vehicle;
        vehicle.reset();
        SpriteList sprites;
        c.setup(vehicle, sprites);
        const QString document = GenerateXML(vehicle, sprites);
        // ASSERT stops this variation before the diff when the document is cut short.
        ASSERT_TRUE(document.endsWith(QStringLiteral("</chunk></object>\r\n")));
        // Equal counts mean every "\n" belongs to a "\r\n", so linesOf leaves no bare newline
        // inside a line.
        EXPECT_EQ(document.count(QStringLiteral("\r\n")), document.count(u'\n'));
        const LineDiff d = diff(base, linesOf(document));
        EXPECT_EQ(d.removed, c.removed);
        EXPECT_EQ(d.added, c.added);
    }
}

TEST(ObjectXmlWriter, GenerationChangesNothing)
{
    VehicleDefinition vehicle;
    vehicle.reset();
    vehicle.setText("txtInternalName", "ab");
    vehicle.setCompatible({"cd", "locomotive1"});
    vehicle.setSpriteFolder("/s/");
    const SpriteList sprites = {{"/s/", "1.png", 1, 3, 3}};
    // Output uppercases and shortens the internal name and the compatible names. The spy and the
    // checks after generation confirm that only the output changes: no fieldChanged signal fires,
    // the stored texts stay as set, and a second call returns the same document.
    QSignalSpy changes(&vehicle, &VehicleDefinition::fieldChanged);

    const QString document = GenerateXML(vehicle, sprites);
    EXPECT_TRUE(document.contains(QStringLiteral("name=\"AB      \"")));
    EXPECT_TRUE(document.contains(QStringLiteral(">LOCOMOTI</useobject>")));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(vehicle.text("txtInternalName"), QStringLiteral("ab"));
    EXPECT_EQ(vehicle.compatible(), (QStringList{"cd", "locomotive1"}));
    EXPECT_EQ(GenerateXML(vehicle, sprites), document);
}
