#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/vehicle/settings.h"
#include "app/vehicle/settings_file.h"
#include "platform/program_info.h"
#include "support/scripted_prompts.h"

namespace {

// A fresh temporary folder as the program folder, so the settings file lives there.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        editor::Settings() = editor::DefaultSettings(folder_);
    }
    void TearDown() override { editor::Settings() = saved_; }
    void writeIni(const QByteArray& bytes)
    {
        QFile f(editor::SettingsFilePath(folder_));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readIni()
    {
        QFile f(editor::SettingsFilePath(folder_));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
    const QString folder_ = dir_.path() + QLatin1Char('/');
    const editor::ProgramSettings saved_ = editor::Settings();
};

TEST_F(SettingsFileTest, NoFileGivesDefaultsAndCreatesNothing)
{
    EXPECT_EQ(editor::SettingsFilePath(folder_), folder_ + QStringLiteral("plinthwork.ini"));
    editor::Settings().DisplayBalloonTips = false;
    editor::Settings().WorkingFolder = QStringLiteral("/elsewhere/");
    editor::LoadSettings(folder_);
    const editor::ProgramSettings& s = editor::Settings();
    EXPECT_TRUE(s.DisplayBalloonTips);
    for (const QString& f : {s.DefaultWorkingFolder, s.DefaultDATFolder, s.DefaultMSTSFolder,
                             s.DefaultGraphicsFolder, s.WorkingFolder, s.MSTSFolder})
        EXPECT_EQ(f, folder_);
    EXPECT_FALSE(QFile::exists(editor::SettingsFilePath(folder_)));
}

TEST_F(SettingsFileTest, PartialFileAndWorkingFoldersFollowTheirDefaults)
{
    writeIni("DefaultDATFolder=D:\\dat\\\r\nDefaultMSTSFolder=/msts/\r\nDisplayBalloonTips=False");
    editor::LoadSettings(folder_);
    const editor::ProgramSettings& s = editor::Settings();
    EXPECT_EQ(s.DefaultDATFolder, QStringLiteral("D:\\dat\\"));
    EXPECT_EQ(s.DefaultWorkingFolder, folder_);
    EXPECT_EQ(s.DefaultGraphicsFolder, folder_);
    EXPECT_EQ(s.WorkingFolder, folder_);
    EXPECT_EQ(s.MSTSFolder, QStringLiteral("/msts/"));
    // The last line counts without its CR LF.
    EXPECT_FALSE(s.DisplayBalloonTips);
}

TEST_F(SettingsFileTest, FileTextIsWindows1252)
{
    writeIni("DefaultWorkingFolder=/caf\xE9/\x80/\r\n");
    editor::LoadSettings(folder_);
    EXPECT_EQ(editor::Settings().DefaultWorkingFolder, QString::fromUtf8("/café/€/"));
}

struct LookupCase {
    const char* text;
    const char* key;
    const char* expected; // "<default>" for the default
};

TEST(GetSettingValue, FollowsTheLookupRuleExactly)
{
    const LookupCase cases[] = {
        {"DefaultWorkingFolder=  C:\\work\\ \r\n", "DefaultWorkingFolder", "  C:\\work\\ "},
        {"DefaultWorkingFolder=   \r\n", "DefaultWorkingFolder", "<default>"},
        {"DefaultWorkingFolder=\r\n", "DefaultWorkingFolder", "<default>"},
        {"defaultdatfolder=D:\\x\\\r\n", "DefaultDATFolder", "<default>"},
        // The lookup lands inside the working-folder line, which has no second "=".
        {"DefaultWorkingFolder=C:\\DefaultDATFolder\\\r\nDefaultDATFolder=D:\\dat\\\r\n", "DefaultDATFolder",
         "<default>"},
        // ...but finds a "=" when there is one after the key in that line.
        {"Note: DefaultDATFolder is X=Y\r\nDefaultDATFolder=D:\\\r\n", "DefaultDATFolder", "Y"},
        {"DefaultDATFolder=D:\\x\\", "DefaultDATFolder", "<default>"},  // no CR LF after the key
        {"DefaultDATFolder\r\nDefaultDATFolder=D:\\\r\n", "DefaultDATFolder", "<default>"},
        {"DefaultDATFolder=a=b\r\n", "DefaultDATFolder", "a=b"},
        {"DefaultDATFolder=a\nDisplay=1\r\n", "DefaultDATFolder", "a\nDisplay=1"},
        {"X=1\r\nDefaultDATFolder=first\r\nDefaultDATFolder=second\r\n", "DefaultDATFolder", "first"},
        {"", "DefaultDATFolder", "<default>"},
    };
    const QString fallback = QStringLiteral("<default>");
    for (const LookupCase& c : cases)
        EXPECT_EQ(editor::GetSettingValue(QString::fromLatin1(c.text), QString::fromLatin1(c.key), fallback),
                  QString::fromLatin1(c.expected))
            << c.text;
}

TEST(SettingsFromText, BalloonTipsFromWordsAndNumbers)
{
    const std::pair<const char*, bool> cases[] = {
        {"True", true},   {"false", false}, {"FALSE", false}, {"tRuE", true}, {"0", false},
        {" 0 ", false},   {"-1", true},     {"2.5", true},    {"0.0", false}, {"maybe", true},
        {"   ", true},    {"", true},       {"False ", false},
    };
    for (const auto& [value, expected] : cases) {
        const QString text = QStringLiteral("DisplayBalloonTips=") + QString::fromLatin1(value) + QStringLiteral("\r\n");
        EXPECT_EQ(editor::SettingsFromText(text, QStringLiteral("/program/")).DisplayBalloonTips, expected) << value;
    }
}

TEST_F(SettingsFileTest, SaveWritesExactlyFiveLinesInOrder)
{
    editor::ProgramSettings& s = editor::Settings();
    s.DisplayBalloonTips = false;
    s.DefaultWorkingFolder = QStringLiteral("/w/");
    s.DefaultDATFolder = QString::fromUtf8("/dät/");
    s.DefaultMSTSFolder = QStringLiteral("/m/");
    s.DefaultGraphicsFolder = QStringLiteral("/g/");
    s.WorkingFolder = QStringLiteral("/not/saved/");
    ASSERT_TRUE(editor::SaveSettings(folder_));
    EXPECT_EQ(readIni(), QByteArray("DisplayBalloonTips=False\r\n"
                                    "DefaultWorkingFolder=/w/\r\n"
                                    "DefaultDATFolder=/d\xE4t/\r\n"
                                    "DefaultMSTSFolder=/m/\r\n"
                                    "DefaultGraphicsFolder=/g/\r\n"));
    // Reading it back gives the same values.
    const editor::ProgramSettings saved = s;
    editor::Settings() = editor::DefaultSettings(folder_);
    editor::LoadSettings(folder_);
    EXPECT_EQ(editor::Settings().DefaultDATFolder, saved.DefaultDATFolder);
    EXPECT_FALSE(editor::Settings().DisplayBalloonTips);
    EXPECT_EQ(editor::Settings().WorkingFolder, QStringLiteral("/w/"));
}

TEST_F(SettingsFileTest, FailedSaveIsReportedAndKeepsValues)
{
    // A folder where the file should be: the file cannot be written, whoever runs the test.
    ASSERT_TRUE(QFile(dir_.filePath(QStringLiteral("blocked"))).open(QIODevice::WriteOnly));
    editor::Settings().DefaultDATFolder = QStringLiteral("/applied/");
    ScriptedPromptsScope script;
    script->messageAnswers = {platform::vbOK};
    EXPECT_FALSE(editor::SaveSettings(folder_ + QStringLiteral("blocked/")));
    ASSERT_EQ(script->asked.size(), 1);
    EXPECT_EQ(script->asked[0].title, platform::ProgramDescription());
    EXPECT_EQ(editor::Settings().DefaultDATFolder, QStringLiteral("/applied/"));
}

} // namespace
