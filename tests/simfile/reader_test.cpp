/*
 * Tests of Load. Each test writes raw bytes into a temporary folder, loads them through a fresh
 * file object and compares the tree in dump's one-line form. They cover the reading rules for
 * words, lines, brackets and quotes, Windows-1252 input, and the progress numbers passed to an
 * adviseStatus handler. They also cover object counts in the module, empty and missing files,
 * repeated loads, overflow errors that keep partial trees, and inputs too long or too deep for a
 * naive reader.
 */
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "simfile_test_util.h"

using namespace simfile_test;
namespace pc = platform::component;

namespace {

// Signature line plus blank line put at the head of the .eng inputs. The dumps show it never
// becomes an item.
const QString kEngHeader = QStringLiteral("SIMISA@@@@@@@@@@JINX0D0t______\r\n\r\n");

// QTemporaryDir removes the folder and everything written into it when the fixture is destroyed.
class ReaderTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    // The handler is registered before Load so that every progress event is seen. It also checks
    // that each message is "load".
    Ref<ITSFile> load(const QString& name, const QByteArray& bytes, QList<qint32>* events = nullptr)
    {
        writeFile(path(name), bytes);
        Ref<ITSFile> f = quillset::newTSFile();
        f->FileName(path(name));
        if (events)
            quillset::adviseStatus(*f, [events](const QString& message, qint32 n) {
                EXPECT_EQ(message, QStringLiteral("load"));
                events->append(n);
            });
        f->Load();
        return f;
    }

    QTemporaryDir dir_;
};

} // namespace

TEST_F(ReaderTest, ItemTreesFromText)
{
    // In these trees an item keeps only its last run of own text: "x B ( 1 ) y" keeps y, and
    // without y it keeps x. Each blank separates words, so "x  y" gives an empty middle parameter.
    // A line break joins its neighbours, so "3\r\n1.0" becomes "31.0" and "Ty\r\npe" becomes
    // "Type". Count lines such as "2" become items of their own. In x.txt the dumps show the first
    // item with an empty name.
    struct Case {
        const char* file;
        QString text;
        const char* tree;
    } const cases[] = {
        {"x.eng", kEngHeader + "Wagon ( GenericLoco\r\n\tType ( Engine )\r\n\tMass ( 90t )\r\n)",
         "wagon[GenericLoco](Type[Engine] Mass[90t])"},
        {"x.eng", kEngHeader + "Wagon ( )\r\nA ( x B ( 1 ) y )", "wagon A[y](B[1])"},
        {"x.eng", kEngHeader + "Wagon ( )\r\nA ( x B ( 1 ) )", "wagon A[x](B[1])"},
        {"x.eng", kEngHeader + "Wagon ( A ( x  y ) )", "wagon(A[x,,y])"},
        {"x.eng", kEngHeader + "Wagon ( Lengths ( 3\r\n1.0 2.0 ) )", "wagon(Lengths[31.0,2.0])"},
        {"x.eng", kEngHeader + "Wagon ( x Ty\r\npe ( 1 ) )", "wagon[x](Type[1])"},
        // Text before the first element is skipped, and the element is found in any case.
        {"x.eng", kEngHeader + "junk WAGON ( x )", "wagon[x]"},
        // A lone LF ends a line too; tabs are blanks.
        {"x.eng", kEngHeader + "Wagon (\n\tA\t( 1\t2 )\n)", "wagon(A[1,2])"},
        {"x.eng", kEngHeader + "Wagon ( Description ( ) Flip ( ) )", "wagon(Description Flip)"},
        // A parenthesis inside double quotes is structure.
        {"x.eng", kEngHeader + "Wagon ( Name ( \"a (b)\" ) )", "wagon(Name[\"](\"a[b]))"},
        {"carspawn.dat",
         "SIMISA@@@@@@@@@@JINX0v1t______\r\n\r\n2\r\nCarSpawnerItem ( car1.s 7.5 )\r\n"
         "CarSpawnerItem ( car2.s 8 )\r\n)",
         "2 CarSpawnerItem[car1.s,7.5] CarSpawnerItem[car2.s,8]"},
        {"forest.dat", "SIMISA@@@@@@@@@@JINX0F0t______\r\n\r\n1\r\nForest ( a )", "1 Forest[a]"},
        {"x.ref", "SIMISA@@@@@@@@@@JINX0r1t______\r\n\r\nStatic ( a )\r\nGantry ( b )", "Static[a] Gantry[b]"},
        {"x.txt", "Thing ( a b )", "[a,b]"},
        // Runs longer than an item keeps in itself, plain and with a tab and a line break.
        {"x.txt", "T ( 0123456789 0123456789 0123456789 x )", "[0123456789,0123456789,0123456789,x]"},
        {"x.txt", "T ( 0123456789 0123456789\t0123\r\n456789 x )", "[0123456789,0123456789,0123456789,x]"},
        {"x.eng", QString(), ""},
    };
    for (const Case& c : cases) {
        // Every case is stored as UTF-16LE with a byte-order mark. The last case therefore holds
        // only the mark, and it loads as an empty tree.
        const Ref<ITSFile> f = load(QString::fromUtf8(c.file), utf16File(c.text));
        EXPECT_EQ(dump(*f->Items()), QString::fromUtf8(c.tree)) << c.text.toStdString();
    }
}

TEST_F(ReaderTest, FilesWithoutByteOrderMarkAreWindows1252)
{
    // Byte 0xE9 reads as é and byte 0x80 reads as the euro sign, the Windows-1252 meanings.
    const Ref<ITSFile> f = load(QStringLiteral("x.eng"), platform::toAnsi(kEngHeader) + "Wagon ( caf\xE9 \x80 )");
    EXPECT_EQ(dump(*f->Items()), QStringLiteral(u"wagon[caf\u00E9,\u20AC]"));
}

TEST_F(ReaderTest, ProgressIsReportedPerTenthOfTheFile)
{
    // A 1000-byte file: the step is 100 and each line adds twice its length plus 2.
    const QByteArray bytes = QByteArray("A ( 1 )") + QByteArray(41, ' ') + "\r\n"   // 98
                             + "\r\n"                                              // 100: not past 100
                             + "\r\n"                                              // 102: 10
                             + "B ( " + QByteArray(342, 'x') + " )\r\n"            // 800: 80, once
                             + "\r\n"                                              // 802: 80
                             + "C ( " + QByteArray(588, 'y') + " )";               // 1992: 199
    ASSERT_EQ(bytes.size(), 1000);
    QList<qint32> events;
    const Ref<ITSFile> f = load(QStringLiteral("x.txt"), bytes, &events);
    // Mid-file values are not capped at 100 (199 is reported), and a final 100 follows once
    // reading ends. The line ending at 800 reports once, although it crosses several steps.
    EXPECT_EQ(events, (QList<qint32>{10, 80, 80, 199, 100}));
    EXPECT_EQ(f->Items()->Count(), 3);
}

// Items count in the library's module as they are made, so that a progress handler sees the exact
// count, and leave it when released.
TEST_F(ReaderTest, ItemsCountInTheModule)
{
    QByteArray bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += "A ( 1 )\r\n";
    writeFile(path(QStringLiteral("x.txt")), bytes);
    const long before = quillset::module().objectCount();
    {
        Ref<ITSFile> f = quillset::newTSFile();
        f->FileName(path(QStringLiteral("x.txt")));
        const Ref<Collection> items = f->Items();
        // The base is taken after the file and its collection exist, so the difference counts only
        // the items Load makes.
        const long base = quillset::module().objectCount();
        int events = 0;
        quillset::adviseStatus(*f, [&](const QString&, qint32) {
            // At each event, the items made so far equal those already in the collection.
            EXPECT_EQ(quillset::module().objectCount() - base, items->Count());
            ++events;
        });
        f->Load();
        EXPECT_GT(events, 5);
        EXPECT_EQ(items->Count(), 3000);
        EXPECT_EQ(quillset::module().objectCount() - base, 3000);
    }
    // Leaving the scope releases the file, its collection and all 3000 items, so the count returns
    // to its first value.
    EXPECT_EQ(quillset::module().objectCount(), before);
}

TEST_F(ReaderTest, EmptyAndMissingFiles)
{
    QList<qint32> events;
    // An empty file yields no items but still a single final event of 100.
    Ref<ITSFile> f = load(QStringLiteral("x.eng"), QByteArray(), &events);
    EXPECT_EQ(f->Items()->Count(), 0);
    EXPECT_EQ(events, QList<qint32>{100});

    // A missing file, a folder and a hidden file load nothing and raise no event.
    for (const QString& name : {QStringLiteral("missing.eng"), QStringLiteral("sub.eng"), QStringLiteral(".hidden.eng")}) {
        if (name == QLatin1String("sub.eng"))
            QDir(dir_.path()).mkdir(name);
        if (name.startsWith(QLatin1Char('.')))
            writeFile(path(name), utf16File(kEngHeader + "Wagon ( x )"));
        events.clear();
        f->FileName(path(name));
        f->Load();
        EXPECT_EQ(f->Items()->Count(), 0) << name.toStdString();
        EXPECT_TRUE(events.isEmpty());
    }
}

TEST_F(ReaderTest, NamesAreFoundWhateverTheirCase)
{
    writeFile(path(QStringLiteral("Loco.ENG")), utf16File(kEngHeader + "Wagon ( x )"));
    // The file on disk is Loco.ENG and the path asks for loco.eng. The dump shows the file is
    // still found and read.
    EXPECT_EQ(dump(*loaded(path(QStringLiteral("loco.eng")))->Items()), QStringLiteral("wagon[x]"));
}

TEST_F(ReaderTest, ASecondLoadAppends)
{
    Ref<ITSFile> f = load(QStringLiteral("x.eng"), utf16File(kEngHeader + "Wagon ( x )"));
    // Loading again appends a second copy of the tree instead of replacing the first.
    f->Load();
    EXPECT_EQ(dump(*f->Items()), QStringLiteral("wagon[x] wagon[x]"));
}

TEST_F(ReaderTest, ErrorsKeepTheItemsReadSoFar)
{
    Ref<ITSFile> f = quillset::newTSFile();
    writeFile(path(QStringLiteral("carspawn.dat")), QByteArray());
    f->FileName(path(QStringLiteral("carspawn.dat")));
    // An empty carspawn.dat fails with kErrInvalidCall, while an empty .eng above loads quietly.
    EXPECT_EQ(errorOf([&] { f->Load(); }), pc::kErrInvalidCall);

    writeFile(path(QStringLiteral("forest.dat")), utf16File(QStringLiteral("SIMISA______\r\n\r\n1\r\nTree ( a )")));
    f->FileName(path(QStringLiteral("forest.dat")));
    EXPECT_EQ(errorOf([&] { f->Load(); }), pc::kErrInvalidCall);

    // A ")" more than 32767 characters into the read buffer.
    writeFile(path(QStringLiteral("x.eng")),
              utf16File(kEngHeader + "Wagon ( a ) B ( " + QString(40000, QLatin1Char('x')) + " )"));
    f->FileName(path(QStringLiteral("x.eng")));
    // The overflow stops reading, but the items already made stay: wagon[a] and a B without
    // parameters.
    EXPECT_EQ(errorOf([&] { f->Load(); }), pc::kErrOverflow);
    EXPECT_EQ(dump(*f->Items()), QStringLiteral("wagon[a] B"));

    // More than 32767 words in a run that no ")" ends, so no position stops it first.
    Ref<ITSFile> g = quillset::newTSFile();
    writeFile(path(QStringLiteral("y.eng")), utf16File(kEngHeader + "Wagon ( a ) B ( " + QString(" x").repeated(32768)));
    g->FileName(path(QStringLiteral("y.eng")));
    EXPECT_EQ(errorOf([&] { g->Load(); }), pc::kErrOverflow);
    EXPECT_EQ(dump(*g->Items()), QStringLiteral("wagon[a] B"));
}

// Read words keep the parameter rules of words set one by one.
TEST_F(ReaderTest, ReadParametersCanBeChanged)
{
    const Ref<ITSFile> f = load(QStringLiteral("x.txt"), utf16File(QStringLiteral("A ( x  z ) B ( one )")));
    const Ref<ITSFileItem> a = f->Items()->ItemAs<ITSFileItem>(1);
    const Ref<ITSFileItem> b = f->Items()->ItemAs<ITSFileItem>(2);
    // The double blank left parameter 1 of A empty; writing it and then setting the count to 0
    // keeps all three values readable.
    EXPECT_EQ(a->Parameter(1), QString());
    a->Parameter(1, QStringLiteral("y"));
    a->NumParameters(0);
    EXPECT_EQ(a->NumParameters(), 0);
    EXPECT_EQ(a->Parameter(2), QStringLiteral("z"));
    a->NumParameters(4);
    EXPECT_EQ(dump(*a), QStringLiteral("[x,y,z,]"));
    EXPECT_EQ(errorOf([&] { a->Parameter(4); }), pc::kErrSubscript);

    // B was read with one parameter, so index 1 fails until the count is raised to 2.
    EXPECT_EQ(errorOf([&] { b->Parameter(1); }), pc::kErrSubscript);
    b->NumParameters(2);
    b->Parameter(1, QStringLiteral("two"));
    EXPECT_EQ(dump(*b), QStringLiteral("B[one,two]"));
}

// Far beyond any size the reader keeps in memory at once, with items that span lines, so that
// searches go on across lines while consumed text is dropped.
TEST_F(ReaderTest, LongFilesKeepTheirStructure)
{
    QString text = kEngHeader + "Wagon (\r\n";
    const int count = 30000;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("\tItem (\r\n\t\tValue ( %1\r\n\t\t)\r\n\t)\r\n").arg(i);
    text += QStringLiteral(")");
    const Ref<ITSFile> f = load(QStringLiteral("x.eng"), utf16File(text));
    ASSERT_EQ(f->Items()->Count(), 1);
    const Ref<Collection> items = f->Items()->ItemAs<ITSFileItem>(1)->Children();
    ASSERT_EQ(items->Count(), count);
    for (int i = 0; i < count; i += 997) {
        // Positions are 1-based, so the item holding value i sits at i+1. Checking every 997th
        // item samples the whole range.
        const Ref<ITSFileItem> item = items->ItemAs<ITSFileItem>(i + 1);
        EXPECT_EQ(dump(*item), QStringLiteral("Item(Value[%1])").arg(i));
    }
}

TEST_F(ReaderTest, DeepNestingDoesNotExhaustTheStack)
{
    QString text = kEngHeader + "Wagon ( ";
    const int depth = 200000;
    for (int i = 0; i < depth; ++i)
        text += QStringLiteral("a ( b ( ) ");
    text += QString(depth, QLatin1Char(')')) + QStringLiteral(" )");
    const Ref<ITSFile> f = load(QStringLiteral("x.eng"), utf16File(text));
    Ref<ITSFileItem> at = f->Items()->ItemAs<ITSFileItem>(1);
    int levels = 0;
    while (at->Children()->Count() > 0) {
        // Following the last child walks down through each next "a", and ends at the final "b".
        at = at->Children()->ItemAs<ITSFileItem>(at->Children()->Count());
        ++levels;
    }
    // wagon, then each "a" holds "b" and the next "a"; the last "a" holds only "b".
    EXPECT_EQ(levels, depth + 1);
    // SearchFor also walks the 200,000-deep tree, here finding nothing, without running out of
    // stack.
    EXPECT_FALSE(f->SearchFor(QStringLiteral("x")));
}
