#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "simfile_test_util.h"
#include "support/test_data.h"

using namespace simfile_test;

// Load -> Save -> Load gives the same tree for every shared file. What the reading rules make lossy
// is lost on the first Load already, and Save writes that tree so that it reads back the same:
// - "ATSF 6 C40-8W.con": the parenthesis inside "ATSF 6 C40-8W (YCCH)" is structure, so Name gets
//   a child "C40-8W" (parameter YCCH) on the first Load and keeps only its last run, the closing
//   quote; that tree is written and read back as it is.
// - text before the first element is dropped on the first Load (only the header in these files);
// - only the last run of an item's own text is kept (Name above).
// Empty items such as ESD_No_Visual_Obstruction () and Description ( ) keep their brackets on Save,
// so they survive the trip as items.
TEST(TSFileRoundTrip, SharedTextFilesReadBackAsTheSameTree)
{
    SKIP_WITHOUT_SHARED_TESTDATA(QStringLiteral("msts/text"));
    const QDir source(sharedTestData(QStringLiteral("msts/text")));
    const QStringList files = source.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    QTemporaryDir out;
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const Ref<ITSFile> original = loaded(source.filePath(name));
        ASSERT_GT(original->Items()->Count(), 0);
        const QString copy = QDir(out.path()).filePath(name);
        original->FileName(copy);
        original->Save();
        const Ref<ITSFile> again = loaded(copy);
        const QString before = dump(*original->Items());
        const QString after = dump(*again->Items());
        EXPECT_EQ(after, before);
    }
}

TEST(TSFileRoundTrip, QuotedParenthesisIsStructureOnTheFirstLoad)
{
    SKIP_WITHOUT_SHARED_TESTDATA(QStringLiteral("msts/text/ATSF 6 C40-8W.con"));
    const Ref<ITSFile> f = loaded(sharedTestData(QStringLiteral("msts/text/ATSF 6 C40-8W.con")));
    const Ref<ITSFileItem> train = f->Child(QStringLiteral("train"));
    ASSERT_TRUE(train);
    const Ref<ITSFileItem> config = train->Child(QStringLiteral("TrainCfg"));
    ASSERT_TRUE(config);
    EXPECT_EQ(dump(*config->Child(QStringLiteral("Name"))), QStringLiteral("Name[\"](C40-8W[YCCH])"));
}
