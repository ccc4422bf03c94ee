/*
 * Tests of Save and of the per-type table behind FirstElement and FirstLine. Each writer test
 * builds a tree with item(), saves it through a fresh file object and compares the bytes on disk
 * with a UTF-16LE text built by utf16File. Together they pin the header, bracket, indentation,
 * quoting and line-ending rules. They also cover overwriting longer files, failure codes that
 * leave the old file alone, and deep trees that must be written in linear size.
 */
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "simfile_test_util.h"

using namespace simfile_test;
namespace pc = platform::component;

namespace {

// The .eng signature, written before the blank line that opens each saved .eng file.
const QString kEngSignature = QStringLiteral("SIMISA@@@@@@@@@@JINX0D0t______");

class WriterTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    // The bytes Save writes for `items` under `name`.
    QByteArray saved(const QString& name, const QList<Ref<ITSFileItem>>& items)
    {
        Ref<ITSFile> f = quillset::newTSFile();
        f->FileName(path(name));
        for (const auto& it : items)
            f->Items()->Add(it);
        f->Save();
        return readFile(path(name));
    }

    QTemporaryDir dir_;
};

} // namespace

TEST(FileTypeTable, FirstElementAndFirstLineByType)
{
    struct Case {
        const char* name;
        const char* first;
        const char* signature;
    } const cases[] = {
        {"x.eng", "Wagon", "SIMISA@@@@@@@@@@JINX0D0t______"},
        {"x.sd", "shape", "SIMISA@@@@@@@@@@JINX0t1t______"},
        {"CarSpawn.dat", "#CarSpawnerItem", "SIMISA@@@@@@@@@@JINX0v1t______"},
        {"forest.dat", "#Forest", "SIMISA@@@@@@@@@@JINX0F0t______"},
        {"ttype.dat", "#TrackType", "SIMISA@@@@@@@@@@JINX0t1t______"},
        {"sigscr.dat", "", ""},
        {"other.dat", "TrGUI_", "SIMISA@@@@@@@@@@JINX0w1t______"},
        {"x.rdb", "TrackDB", "SIMISA@@@@@@@@@@JINX0T0t______"},
        {"x.tdb", "TrackDB", "SIMISA@@@@@@@@@@JINX0T0t______"},
        {"x.ref", "*", "SIMISA@@@@@@@@@@JINX0r1t______"},
        {"x.t", "", "SIMISA@@@@@@@@@@JINX0t6b______"},
        {"x.txt", "", ""},
        {"x.ENG", "Wagon", "SIMISA@@@@@@@@@@JINX0D0t______"},
    };
    for (const Case& c : cases) {
        Ref<ITSFile> f = quillset::newTSFile();
        f->FileName(QString::fromUtf8(c.name));
        EXPECT_EQ(f->FirstElement(), QString::fromUtf8(c.first)) << c.name;
        EXPECT_EQ(f->FirstLine(), QStringLiteral(u"\u00FF\u00FE") + QString::fromUtf8(c.signature)) << c.name;
    }
}

TEST_F(WriterTest, EngineExampleToTheByte)
{
    const QByteArray bytes = saved(QStringLiteral("x.eng"),
                                   {item("wagon", {"GenericLoco"}, {item("Type", {"Engine"}), item("Mass", {"90t"})})});
    // An item with children opens its own line, indents each child with a tab and writes its own
    // parameters after the last child, on that child's line. The name is written as stored, here
    // "wagon".
    EXPECT_EQ(bytes, utf16File(kEngSignature + QStringLiteral("\r\n\r\nwagon (\r\n\tType ( Engine )\r\n"
                                                              "\tMass ( 90t ) GenericLoco\r\n)")));
}

TEST_F(WriterTest, HeadersOfEmptyAndUnknownTypes)
{
    // A type without a signature still gets the two line breaks. A one-line item takes no line
    // break after it when it is last.
    EXPECT_EQ(saved(QStringLiteral("x.eng"), {}), utf16File(kEngSignature + QStringLiteral("\r\n\r\n")));
    EXPECT_EQ(saved(QStringLiteral("x.txt"), {item("Thing", {"a", "b"})}),
              utf16File(QStringLiteral("\r\n\r\nThing ( a b )")));
}

TEST_F(WriterTest, CarSpawnerEndingOnlyForTheLowerCaseName)
{
    const auto items = [] {
        return QList<Ref<ITSFileItem>>{item("2"), item("CarSpawnerItem", {"car1.s", "7.5"})};
    };
    const QString body = QStringLiteral("SIMISA@@@@@@@@@@JINX0v1t______\r\n\r\n2\r\nCarSpawnerItem ( car1.s 7.5 )");
    // Two folders: names are matched whatever their case, so one folder would give one file.
    QDir(dir_.path()).mkdir(QStringLiteral("a"));
    QDir(dir_.path()).mkdir(QStringLiteral("b"));
    // Only the lower-case carspawn.dat gets the closing "\r\n)". The count item "2" is written
    // alone on its line, without brackets.
    EXPECT_EQ(saved(QStringLiteral("a/carspawn.dat"), items()), utf16File(body + QStringLiteral("\r\n)")));
    EXPECT_EQ(saved(QStringLiteral("b/CarSpawn.dat"), items()), utf16File(body));
}

TEST_F(WriterTest, ParametersAreQuotedWhenTheyHoldBlanks)
{
    // A parameter holding a blank is quoted. One that already starts with a quote is written as it
    // stands. An empty one leaves two blanks in a row.
    EXPECT_EQ(saved(QStringLiteral("x.txt"), {item("A", {"my file.s", "\"has quote", "x", "", "y"})}),
              utf16File(QStringLiteral("\r\n\r\nA ( \"my file.s\" \"has quote x  y )")));
}

TEST_F(WriterTest, OpeningLineNamesKeepTheirParametersUpFront)
{
    const QByteArray bytes = saved(
        QStringLiteral("x.txt"),
        {item("SignalUnits", {"2"}, {item("SignalUnit", {"0"}), item("SignalUnit", {"1"})})});
    // Unlike the engine example, SignalUnits writes its parameter on its opening line, and the
    // file ends with a line break after the closing bracket.
    EXPECT_EQ(bytes, utf16File(QStringLiteral("\r\n\r\nSignalUnits ( 2\r\n\tSignalUnit ( 0 )\r\n"
                                              "\tSignalUnit ( 1 )\r\n)\r\n")));
}

TEST_F(WriterTest, NestedParametersFollowTheLastChild)
{
    const QByteArray bytes =
        saved(QStringLiteral("x.txt"), {item("A", {"p"}, {item("B", {"", ""}, {item("C", {"1"})})}), item("D")});
    // B's parameters are blank, so nothing follows C; A's follow B's closing line.
    EXPECT_EQ(bytes, utf16File(QStringLiteral("\r\n\r\nA (\r\n\tB (\r\n\t\tC ( 1 )\r\n\t) p\r\n)\r\nD ( )")));
}

TEST_F(WriterTest, EmptyItemsKeepTheirBracketsButNotTheCountLine)
{
    // Items with no parameters and no children are written as "Name ( )". The forest count item
    // "1" is written bare.
    EXPECT_EQ(saved(QStringLiteral("x.txt"), {item("Flip"), item("S", {}, {item("AntiSlip")})}),
              utf16File(QStringLiteral("\r\n\r\nFlip ( )\r\nS (\r\n\tAntiSlip ( )\r\n)")));
    EXPECT_EQ(saved(QStringLiteral("forest.dat"), {item("1"), item("Forest")}),
              utf16File(QStringLiteral("SIMISA@@@@@@@@@@JINX0F0t______\r\n\r\n1\r\nForest ( )")));
}

TEST_F(WriterTest, AccentedCharactersAreOneCodeUnit)
{
    const QByteArray bytes = saved(QStringLiteral("x.txt"), {item(QStringLiteral(u"Caf\u00E9"))});
    // é is stored as the single little-endian unit E9 00, between "f" and " (".
    EXPECT_TRUE(bytes.contains(QByteArray("f\0\xE9\0 \0(\0", 8)));
}

TEST_F(WriterTest, SavingOverALongerFileLeavesNothingBehind)
{
    writeFile(path(QStringLiteral("x.txt")), QByteArray(5000, 'z'));
    // The saved file is shorter than the 5000 bytes it replaces, and no old byte is left at its
    // end.
    EXPECT_EQ(saved(QStringLiteral("x.txt"), {item("A")}), utf16File(QStringLiteral("\r\n\r\nA ( )")));
}

TEST_F(WriterTest, FailuresRaiseFileErrorsAndKeepTheOldFile)
{
    Ref<ITSFile> f = quillset::newTSFile();
    f->FileName(path(QStringLiteral("missing/x.eng")));
    // A missing folder makes Save raise kErrFileAccess.
    EXPECT_EQ(errorOf([&] { f->Save(); }), pc::kErrFileAccess);

    writeFile(path(QStringLiteral("old.txt")), QByteArray("old"));
    f->FileName(path(QStringLiteral("old.txt")));
    Ref<ITSFileItem> big = item("Big");
    Ref<ITSFileItem> leaf = item("x");
    for (int i = 0; i < 32768; ++i)
        big->Children()->Add(leaf);
    f->Items()->Add(big);
    // 32768 children overflow Save, and the existing file keeps its old bytes.
    EXPECT_EQ(errorOf([&] { f->Save(); }), pc::kErrOverflow);
    EXPECT_EQ(readFile(path(QStringLiteral("old.txt"))), QByteArray("old"));
}

namespace {
// The items of a chain (each holds at most one child) from the top, as name[parameters] lines.
QStringList chain(const Ref<ITSFile>& file)
{
    // Follows the first child at each level, putting each parameter in its own brackets.
    QStringList lines;
    Ref<Collection> level = file->Items();
    while (level->Count() > 0) {
        const Ref<ITSFileItem> at = level->ItemAs<ITSFileItem>(1);
        QString line = at->Name();
        for (qint16 i = 0; i < at->NumParameters(); ++i)
            line += QLatin1Char('[') + at->Parameter(i) + QLatin1Char(']');
        lines << line;
        level = at->Children();
    }
    return lines;
}
} // namespace

// Indentation grows with depth only as far as real files nest, so a deep tree is written in a size
// proportional to its items; a tree deeper than the indentation reads back the same, the parameters
// written after a closing bracket at full indentation included. (The 20,000-deep chain cannot be
// read back: all its opening lines stand before the first closing bracket, beyond the reader's
// 16-bit positions.)
TEST_F(WriterTest, DeepTreesAreWrittenInLinearSize)
{
    struct Case {
        const char* unit;
        int depth;
        bool readsBack;
    } const cases[] = {{"( ", 20000, false}, {"n ( p ", 150, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        const QByteArray source = QByteArray(c.unit).repeated(c.depth);
        writeFile(path(QStringLiteral("deep.txt")), source);
        const Ref<ITSFile> f = loaded(path(QStringLiteral("deep.txt")));
        const QStringList tree = chain(f);
        ASSERT_EQ(tree.size(), c.depth);
        f->FileName(path(QStringLiteral("copy.txt")));
        f->Save();
        // The written size must stay below 200 times the source size, which indentation that grew
        // with every level would exceed for the 20000-deep chain.
        EXPECT_LT(readFile(path(QStringLiteral("copy.txt"))).size(), 200 * source.size());
        if (c.readsBack)
            EXPECT_EQ(chain(loaded(path(QStringLiteral("copy.txt")))), tree);
    }
}
