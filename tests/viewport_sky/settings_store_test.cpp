#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/settings_store.h"

using namespace platform;

namespace {

// Points the store at a file in a fresh temporary folder for one test.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("sub/user-settings.txt"));
        qputenv(kSettingsStoreVariable, QFile::encodeName(path_));
    }
    void TearDown() override { qunsetenv(kSettingsStoreVariable); }
    QByteArray fileBytes() const
    {
        QFile f(path_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFile(const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path_).absolutePath());
        QFile f(path_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir dir_;
    QString path_;
};

TEST_F(SettingsStoreTest, NamesAreComparedWithoutCaseAndAValueIsReplacedInPlace)
{
    EXPECT_EQ(GetSetting("Norvane", "Lumarch", "LastScreenshot", "none"), "none");
    ASSERT_TRUE(SaveSetting("Norvane", "Lumarch", "LastScreenShot", "5"));
    EXPECT_EQ(GetSetting("norvane", "LUMARCH", "LastScreenshot"), "5");
    ASSERT_TRUE(SaveSetting("NORVANE", "lumarch", "lastscreenshot", "6"));
    EXPECT_EQ(GetSetting("Norvane", "Lumarch", "LastScreenShot"), "6");
    // One setting, under the names it was first stored with.
    const SettingsStoreText text = ParseSettingsStore(fileBytes());
    ASSERT_EQ(text.settings.size(), 1);
    EXPECT_EQ(text.settings[0].key, "LastScreenShot");
    EXPECT_EQ(text.settings[0].value, "6");
    EXPECT_EQ(GetSetting("Norvane", "Other", "LastScreenShot", "d"), "d");
}

TEST_F(SettingsStoreTest, AnyTextSurvivesTheFile)
{
    const QString awkward = QStringLiteral("a\tb\\n\nc\r\xe9\u20ac #");
    ASSERT_TRUE(SaveSetting(awkward, "#section", "k=1", awkward));
    EXPECT_EQ(GetSetting(awkward, "#SECTION", "K=1"), awkward);
    EXPECT_EQ(ParseSettingsStore(fileBytes()).settings.size(), 1);
}

TEST_F(SettingsStoreTest, LinesThatAreNotSettingsAreKeptWhenSaving)
{
    writeFile("# mine\nbroken line\nA\tB\tC\t1\nbad\\escape\tB\tC\t2\n");
    EXPECT_EQ(GetSetting("a", "b", "c"), "1");
    ASSERT_TRUE(SaveSetting("A", "B", "D", "2"));
    const QByteArray bytes = fileBytes();
    EXPECT_TRUE(bytes.startsWith("# mine\nbroken line\nbad\\escape\tB\tC\t2\n")) << bytes.constData();
    EXPECT_EQ(GetSetting("a", "b", "c"), "1");
    EXPECT_EQ(GetSetting("a", "b", "d"), "2");
}

TEST_F(SettingsStoreTest, AFileTooLargeToBeOursIsNeitherReadNorReplaced)
{
    QByteArray big(5 * 1024 * 1024, 'x');
    big.prepend("A\tB\tC\t1\n");
    writeFile(big);
    EXPECT_EQ(GetSetting("A", "B", "C", "default"), "default");
    EXPECT_FALSE(SaveSetting("A", "B", "C", "2"));
    EXPECT_EQ(fileBytes().size(), big.size());
}

} // namespace
