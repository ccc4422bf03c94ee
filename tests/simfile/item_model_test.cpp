/*
 * Tests of the file and item objects: how a file's type and sub-type follow from its path, how an
 * item's parameter count and its zero flag interact, name lookups through Child and ChildIndex on
 * files and on items, SearchFor over nested trees, and calling members by name through Invoke.
 * Objects come from the quillset factories and the item() helper. Failures are checked by
 * comparing errorOf on a call with the platform error codes. Collections are indexed from 1 and
 * parameters from 0.
 */
#include <gtest/gtest.h>

#include "simfile_test_util.h"

using namespace simfile_test;
namespace pc = platform::component;

TEST(TSFileNames, FileTypeAndSubTypeComeFromThePath)
{
    // In these cases the type is the text after the last dot of the whole path, lower-cased, even
    // when that dot is in a folder name ("/a.b/file" gives "b/file"). Only the dat paths get a
    // sub-type: the base name before the dot, in its written case. It is empty when that name is
    // empty, as in "/dir/.dat".
    struct Case {
        const char* path;
        const char* type;
        const char* subType;
    } const cases[] = {
        {"/routes/x/carspawn.DAT", "dat", "carspawn"},
        {"/routes/x/CarSpawn.dat", "dat", "CarSpawn"},
        {"/a.b/file", "b/file", ""},
        {"/dir/.dat", "dat", ""},
        {"carspawn.dat", "dat", "carspawn"},
        {"/trains/loco.eng", "eng", ""},
        {"/no/extension", "", ""},
    };
    for (const Case& c : cases) {
        // A fresh file for each case, so no name or item carries over from the previous one.
        Ref<ITSFile> f = quillset::newTSFile();
        f->FileName(QString::fromUtf8(c.path));
        EXPECT_EQ(f->FileName(), QString::fromUtf8(c.path));
        EXPECT_EQ(f->Filetype(), QString::fromUtf8(c.type)) << c.path;
        EXPECT_EQ(f->SubFileType(), QString::fromUtf8(c.subType)) << c.path;
    }
}

// Renaming a file leaves its item collection in place, and Children is that same collection, as
// the last check shows.
TEST(TSFileNames, ChangingTheNameKeepsTheItems)
{
    Ref<ITSFile> f = quillset::newTSFile();
    f->FileName(QStringLiteral("/a/x.eng"));
    f->Items()->Add(item(QStringLiteral("Wagon")));
    f->FileName(QStringLiteral("/b/y.wag"));
    EXPECT_EQ(f->Items()->Count(), 1);
    EXPECT_EQ(f->Children(), f->Items());
}

// A new item has an empty name, no children and no parameters. Reading or writing any parameter
// index then raises kErrSubscript.
TEST(TSFileItemModel, ParameterListFollowsItsCountAndFlag)
{
    Ref<ITSFileItem> it = quillset::newTSFileItem();
    EXPECT_EQ(it->Name(), QString());
    EXPECT_EQ(it->Children()->Count(), 0);
    EXPECT_EQ(it->NumParameters(), 0);
    EXPECT_EQ(errorOf([&] { it->Parameter(0); }), pc::kErrSubscript);
    EXPECT_EQ(errorOf([&] { it->Parameter(0, QStringLiteral("x")); }), pc::kErrSubscript);

    // A count of 3 makes indices 0 to 2 valid, and slots never written read back as empty strings.
    it->NumParameters(3);
    EXPECT_EQ(it->NumParameters(), 3);
    EXPECT_EQ(it->Parameter(2), QString());
    EXPECT_EQ(errorOf([&] { it->Parameter(3); }), pc::kErrSubscript);
    EXPECT_EQ(errorOf([&] { it->Parameter(-1); }), pc::kErrSubscript);
    it->Parameter(0, QStringLiteral("a"));
    it->Parameter(1, QStringLiteral("b"));

    // 0 only raises the flag: the values stay readable and come back with a later count.
    it->NumParameters(0);
    EXPECT_EQ(it->NumParameters(), 0);
    EXPECT_EQ(it->Parameter(0), QStringLiteral("a"));
    // Raising the count again brings the stored values back. Index 2 still fails because only
    // indices 0 and 1 are inside the count of 2.
    it->NumParameters(2);
    EXPECT_EQ(it->NumParameters(), 2);
    EXPECT_EQ(it->Parameter(1), QStringLiteral("b"));
    EXPECT_EQ(errorOf([&] { it->Parameter(2); }), pc::kErrSubscript);

    // Negative counts fail with two different codes: -1 gives kErrSubscript and -32768 gives
    // kErrOverflow. Neither changes the count, which stays 2.
    EXPECT_EQ(errorOf([&] { it->NumParameters(-1); }), pc::kErrSubscript);
    EXPECT_EQ(errorOf([&] { it->NumParameters(-32768); }), pc::kErrOverflow);
    EXPECT_EQ(it->NumParameters(), 2);
}

namespace {
// Builds a file whose top-level items carry the given names in order, so name i sits at collection
// position i+1.
Ref<ITSFile> fileWithTopLevel(const QStringList& names)
{
    Ref<ITSFile> f = quillset::newTSFile();
    for (const QString& n : names)
        f->Items()->Add(item(n));
    return f;
}
} // namespace

// On the file, Child ignores case and returns the first match: "WAGON" finds position 1 ("Wagon"),
// not position 3.
TEST(TSFileLookups, ChildAndChildIndexOnTheFile)
{
    Ref<ITSFile> f = fileWithTopLevel({"Wagon", "Engine", "wagon"});
    EXPECT_EQ(f->Child(QStringLiteral("WAGON")), f->Items()->ItemAs<ITSFileItem>(1));
    EXPECT_FALSE(f->Child(QStringLiteral("Tender")));
    // ChildIndex(name, after) gives the 1-based position of the first match after position
    // `after`, or 0 when there is none. On the file it matches case exactly: "wagon" gives 3 and
    // "WAGON" gives 0. A bar separates alternatives, so "Wagon|Engine" gives 1, then 2 after 1,
    // then 0 after 2. Parts of names never match ("gon|Eng").
    struct Case {
        const char* name;
        qint16 after;
        qint16 expected;
    } const cases[] = {
        {"wagon", 0, 3}, {"Wagon|Engine", 0, 1}, {"Wagon|Engine", 1, 2}, {"Wagon|Engine", 2, 0},
        {"Tender", 0, 0}, {"WAGON", 0, 0},       {"gon|Eng", 0, 0},      {"Engine", 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f->ChildIndex(QString::fromUtf8(c.name), c.after), c.expected) << c.name << " after " << c.after;
    // An `after` of 32767 is an overflow, while -1 is a subscript error.
    EXPECT_EQ(errorOf([&] { f->ChildIndex(QStringLiteral("x"), 32767); }), pc::kErrOverflow);
    EXPECT_EQ(errorOf([&] { f->ChildIndex(QStringLiteral("x"), -1); }), pc::kErrSubscript);
}

TEST(TSFileLookups, ItemLookupsAreExactAndEmptyNamesNeedTwoBars)
{
    Ref<ITSFileItem> parent = item("P", {}, {item("Wagon"), item(""), item("wagon")});
    EXPECT_EQ(parent->Child(QStringLiteral("wagon")), parent->Children()->ItemAs<ITSFileItem>(3));
    EXPECT_FALSE(parent->Child(QStringLiteral("WAGON")));
    // On an item, ChildIndex matches names exactly and tries each bar-separated alternative. "x|y"
    // finds nothing, while "x||y" holds an empty alternative that matches the unnamed child at 2.
    // A null name matches that child as well.
    EXPECT_EQ(parent->ChildIndex(QStringLiteral("x|wagon")), 3);
    EXPECT_EQ(parent->ChildIndex(QStringLiteral("x|y")), 0);
    EXPECT_EQ(parent->ChildIndex(QStringLiteral("x||y")), 2);
    EXPECT_EQ(parent->ChildIndex(QString()), 2);
}

TEST(TSFileLookups, ChildIndexRefusesMoreThan32767Children)
{
    Ref<ITSFileItem> parent = item("P");
    Ref<ITSFileItem> shared = item("x");
    // One object may be added many times. With 32768 entries the call fails with overflow even
    // though position 1 would match, so the count is refused before any search.
    for (int i = 0; i < 32768; ++i)
        parent->Children()->Add(shared);
    EXPECT_EQ(errorOf([&] { parent->ChildIndex(QStringLiteral("x")); }), pc::kErrOverflow);
}

TEST(TSFileLookups, ReplacedChildrenAreUsedAndNoneIsAnError)
{
    Ref<ITSFileItem> it = item("P", {}, {item("a")});
    Ref<Collection> other = platform::component::make<Collection>();
    other->Add(item("b"));
    // Replacing the children collection redirects lookups to the new one. Setting it to null makes
    // Child raise kErrObjectNotSet.
    it->Children(other);
    EXPECT_TRUE(it->Child(QStringLiteral("b")));
    it->Children(nullptr);
    EXPECT_EQ(errorOf([&] { it->Child(QStringLiteral("b")); }), pc::kErrObjectNotSet);
}

TEST(TSFileSearch, FindsFileNamesAndIdsAtOddLevelsOnly)
{
    Ref<ITSFileItem> house = item("FileName", {"house.s"});
    Ref<ITSFileItem> uid = item("UiD", {"1234"});
    Ref<ITSFile> f = quillset::newTSFile();
    // Levels count from the file: Tr_Worldfile and top.s are level 1, level2.s and Static are
    // level 2, and uid and house are level 3. Only levels 1 and 3 are searched.
    f->Items()->Add(item("Tr_Worldfile", {},
                         {item("FileName", {"level2.s"}), item("Static", {}, {uid, house})}));
    f->Items()->Add(item("FileName", {"top.s"}));

    // The file-name argument matched "house.s" from "house", and the third argument matched "1234"
    // from "23". Matching is case-sensitive ("House" fails), and with no arguments nothing is
    // found.
    EXPECT_EQ(f->SearchFor(QStringLiteral("house")), house);
    EXPECT_EQ(f->SearchFor(QString(), QString(), QStringLiteral("23")), uid);
    EXPECT_FALSE(f->SearchFor(QStringLiteral("level2")));
    EXPECT_TRUE(f->SearchFor(QStringLiteral("top")));
    EXPECT_FALSE(f->SearchFor(QStringLiteral("House")));
    EXPECT_FALSE(f->SearchFor());
    // From an item, its children are level 1.
    const Ref<ITSFileItem> world = f->Items()->ItemAs<ITSFileItem>(1);
    EXPECT_EQ(f->SearchFor(QStringLiteral("level2"), QString(), QString(), world)->Parameter(0),
              QStringLiteral("level2.s"));
}

TEST(TSFileSearch, ANameItemWithoutParametersFailsOnlyWhenSearchedFor)
{
    Ref<ITSFile> f = quillset::newTSFile();
    f->Items()->Add(item("FileName"));
    // A FileName item without parameters is passed over by an id search, but a file-name search
    // reads its missing parameter 0 and raises kErrSubscript.
    EXPECT_FALSE(f->SearchFor(QString(), QString(), QStringLiteral("1")));
    EXPECT_EQ(errorOf([&] { f->SearchFor(QStringLiteral("a")); }), pc::kErrSubscript);
}

TEST(TSFileDispatch, MembersAreCallableByName)
{
    Ref<ITSFile> f = quillset::newTSFile();
    // Member names are matched whatever their case ("filename", "parameter"). The call kind picks
    // get, put or method, and a Parameter put takes the index and then the value.
    f->Invoke(QStringLiteral("filename"), pc::kCallPut, {QStringLiteral("/x/carspawn.dat")});
    EXPECT_EQ(f->Invoke(QStringLiteral("SubFileType"), pc::kCallGet, {}).toString(), QStringLiteral("carspawn"));
    EXPECT_EQ(f->Invoke(QStringLiteral("FirstElement"), pc::kCallMethod, {}).toString(),
              QStringLiteral("#CarSpawnerItem"));

    Ref<ITSFileItem> it = quillset::newTSFileItem();
    it->Invoke(QStringLiteral("Name"), pc::kCallPut, {QStringLiteral("Mass")});
    it->Invoke(QStringLiteral("NumParameters"), pc::kCallPut, {2});
    it->Invoke(QStringLiteral("Parameter"), pc::kCallPut, {1, QStringLiteral("90t")});
    EXPECT_EQ(it->Parameter(1), QStringLiteral("90t"));
    EXPECT_EQ(it->Invoke(QStringLiteral("parameter"), pc::kCallGet, {1}).toString(), QStringLiteral("90t"));

    // Items comes back as an object reference inside the variant and must be queried for
    // Collection before its own Invoke can be used.
    const QVariant items = f->Invoke(QStringLiteral("Items"), pc::kCallGet, {});
    Ref<Collection> collection = pc::query<Collection>(items.value<pc::ObjectRef>());
    ASSERT_TRUE(collection);
    collection->Invoke(QStringLiteral("Add"), pc::kCallMethod, {pc::toVariant(it)});
    EXPECT_EQ(f->Invoke(QStringLiteral("ChildIndex"), pc::kCallMethod, {QStringLiteral("Mass")}).toInt(), 1);
    const QVariant child = f->Invoke(QStringLiteral("Child"), pc::kCallGet, {QStringLiteral("mass")});
    EXPECT_EQ(pc::query<ITSFileItem>(child.value<pc::ObjectRef>()), it);

    // The checks below pin the dispatch errors: an unknown member, a missing argument, 40000 being
    // too large for the 16-bit count, and a string where an index is expected.
    EXPECT_EQ(errorOf([&] { f->Invoke(QStringLiteral("Nothing"), pc::kCallMethod, {}); }), pc::kErrNoSuchMember);
    EXPECT_EQ(errorOf([&] { f->Invoke(QStringLiteral("Child"), pc::kCallGet, {}); }), pc::kErrWrongArguments);
    EXPECT_EQ(errorOf([&] { it->Invoke(QStringLiteral("NumParameters"), pc::kCallPut, {40000}); }),
              pc::kErrOverflow);
    EXPECT_EQ(errorOf([&] { it->Invoke(QStringLiteral("Parameter"), pc::kCallGet, {QStringLiteral("x")}); }),
              pc::kErrTypeMismatch);
}
