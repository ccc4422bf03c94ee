/*
 * Checks the sprite-folder button and box and the sound preview buttons. Folder choices go through
 * scripted answers and are read back from two places: the definition keeps the full path with a
 * trailing slash, and the read-only box shows it shortened by CompactPath to the box's width. A
 * folder set by a definition write or an XML import updates the box the same way. When the folder
 * is too long to shorten, the import reports an error and the box keeps its old text. The sound
 * tests map list positions to file names and check that the play buttons pass the sounds path
 * under the program folder to the player.
 */
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/editor/main_window.h"
#include "app/vehicle/settings.h"
#include "app/editor/sound_preview.h"
#include "app/objectxml/object_xml_import.h"
#include "platform/gui/compact_path.h"
#include "platform/gui/controls/mp3_player.h"
#include "platform/program_info.h"
#include "support/scripted_prompts.h"

using editor::frmMain;

namespace {

const QString kFolderTitle = QStringLiteral("Select the folder that contains your sprites");

class SpriteFolderChoice : public ::testing::Test {
protected:
    // The working folder is a shared setting, saved and restored around each test.
    void SetUp() override { savedWorking = editor::Settings().WorkingFolder; }
    void TearDown() override { editor::Settings().WorkingFolder = savedWorking; }
    QLineEdit* box() { return qobject_cast<QLineEdit*>(w.fieldControl("txtSpriteFolder")); }
    void choose() { qobject_cast<QPushButton*>(w.fieldControl("cmdSelectSpriteFolder"))->click(); }
    // Expected box text, computed the way the window shortens it; "(too long)" makes a failed
    // shortening show up as a mismatch.
    QString compact(const QString& path)
    {
        return platform::CompactPath(path, box(), platform::CompactWidthFor(box())).value_or("(too long)");
    }

    QString savedWorking;
    frmMain w{platform::ProgramFolder()};
};

TEST_F(SpriteFolderChoice, AnEmptyFolderStartsAtTheWorkingFolderAndKeepsItOnCancel)
{
    // The path need not exist, since only scripted prompts see it.
    editor::Settings().WorkingFolder = "/work/";
    ASSERT_EQ(w.definition().spriteFolder(), "");
    ScriptedPromptsScope prompts;
    prompts->folderAnswers = {""};
    // Cancelled, yet the empty folder is replaced by the working folder the dialog started at.
    choose();
    EXPECT_EQ(w.definition().spriteFolder(), "/work/");
    EXPECT_EQ(box()->text(), "/work/");
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].kind, AskedQuestion::Folder);
    EXPECT_EQ(prompts->asked[0].title, kFolderTitle);

    // A set folder is where the next choice starts, and cancelling keeps it.
    prompts->folderAnswers = {"/data/loco sprites", ""};
    // The chosen folder gains a trailing slash.
    choose();
    EXPECT_EQ(w.definition().spriteFolder(), "/data/loco sprites/");
    // The working folder moves, but cancelling keeps the folder already set.
    editor::Settings().WorkingFolder = "/elsewhere/";
    choose();
    EXPECT_EQ(w.definition().spriteFolder(), "/data/loco sprites/");
}

TEST_F(SpriteFolderChoice, TheBoxShowsTheFolderShortenedWhoeverSetsIt)
{
    // Seven 25-character names make a path of 183 characters, too wide for the box to show whole.
    const QString deep = "/" + QStringList(7, "a-rather-long-folder-name").join('/') + "/";
    ScriptedPromptsScope prompts;
    prompts->folderAnswers = {deep};
    choose();
    EXPECT_EQ(w.definition().spriteFolder(), deep) << "the full path stays";
    EXPECT_EQ(box()->text(), compact(deep));
    EXPECT_NE(box()->text(), deep);
    EXPECT_TRUE(box()->isReadOnly());

    // Set as a definition file or an import sets it.
    const QString other = deep + "other/";
    // A lower-case field name reaches the same box.
    w.definition().setText("txtspritefolder", other);
    EXPECT_EQ(box()->text(), compact(other));
    w.definition().setText("txtSpriteFolder", "/short/");
    // A short path fits and is shown whole.
    EXPECT_EQ(box()->text(), "/short/");
}

// The importer sets the folder before its box: a folder too long to shorten is kept, the import
// ends with the invalid-argument error, and the box keeps the text it showed.
TEST_F(SpriteFolderChoice, AnImportedFolderTooLongToShortenLeavesTheBoxAsItWas)
{
    const QString before = "/" + QStringList(7, "a-rather-long-folder-name").join('/') + "/";
    // Each length is compared with kCompactPathBufferLength to pick which outcome is expected.
    for (const int length : {259, 260, 400}) {
        w.definition().setSpriteFolder(before);
        const QString shown = box()->text();
        ASSERT_EQ(shown, compact(before));
        // A slash, length - 2 letters and a slash: exactly length characters.
        const QString folder = "/" + QString(length - 2, u'd') + "/";
        ScriptedPromptsScope prompts;
        // OK answers the error message when one appears.
        prompts->messageAnswers = {platform::vbOK};
        objectxml::ImportXML("<object subclass=\"0x118280\" name=\"CAR\"><pngfile>" + folder
                                 + "1.png</pngfile></object>",
                             w.definition(), &w);
        // The definition takes the folder whether or not the box can show it.
        EXPECT_EQ(w.definition().spriteFolder(), folder) << length;
        if (length < platform::kCompactPathBufferLength) {
            EXPECT_EQ(box()->text(), compact(folder)) << length;
            EXPECT_TRUE(prompts->asked.isEmpty()) << length;
        } else {
            EXPECT_EQ(box()->text(), shown) << length;
            ASSERT_EQ(prompts->asked.size(), 1) << length;
            EXPECT_EQ(prompts->asked[0].text, "XML Error: 5 (Invalid procedure call or argument)") << length;
        }
    }
}

TEST(SoundPreview, FilesByListPosition)
{
    // Positions -1 and 13 give empty names in both lists; positions 3 and 12 have a file in one
    // list only.
    const struct {
        int position;
        const char* start;
        const char* running;
    } cases[] = {
        {-1, "", ""},          {0, "SNDH1.mp3", "SNDD1.mp3"},   {3, "", "SNDD4.mp3"},
        {4, "SNDW1.mp3", "SNDD5.mp3"}, {7, "SNDW4.mp3", "SNDD9.mp3"}, {8, "SNDW5.mp3", "SNDD10.mp3"},
        {9, "SNDW6.mp3", "SNDE1.mp3"}, {10, "SNDW7.mp3", "SNDS1.mp3"}, {11, "SNDW8.mp3", "SNDTR1.mp3"},
        {12, "QKS_MGLV.mp3", ""},  {13, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(editor::StartSoundPreviewFile(c.position), c.start) << c.position;
        EXPECT_EQ(editor::RunningSoundPreviewFile(c.position), c.running) << c.position;
    }
}

TEST(SoundPreview, PlayButtonsPlayTheSelectedEntrysFile)
{
    // The window loads its program folder's settings.
    const editor::ProgramSettings saved = editor::Settings();
    {
        // The sound paths below are this program folder plus sounds/ and the file name.
        frmMain w("/opt/plinthwork/");
        auto* start = qobject_cast<QComboBox*>(w.fieldControl("cbxStartSoundEffect"));
        auto* running = qobject_cast<QComboBox*>(w.fieldControl("cbxRunningSoundEffect"));
        auto* playStart = qobject_cast<QPushButton*>(w.fieldControl("cmdPlayStartSound"));
        auto* playRunning = qobject_cast<QPushButton*>(w.fieldControl("cmdPlayRunningSound"));
        // The window's own player records the last file and command.
        platform::Mp3Player* player = w.soundPlayer();

        start->setCurrentIndex(start->findText("QK Sound Maglev"));
        playStart->click();
        EXPECT_EQ(player->lastPlayedFile(), "/opt/plinthwork/sounds/QKS_MGLV.mp3");
        EXPECT_EQ(player->lastCommand(), "Play");

        running->setCurrentIndex(running->findText("Track sound 1"));
        playRunning->click();
        EXPECT_EQ(player->lastPlayedFile(), "/opt/plinthwork/sounds/SNDTR1.mp3");

        // "None" plays nothing: the player is not even asked.
        start->setCurrentIndex(start->findText("None"));
        // Set by hand, so a player that is not asked still reports Stop afterwards.
        player->setCommand("Stop");
        playStart->click();
        EXPECT_EQ(player->lastCommand(), "Stop");
        EXPECT_EQ(player->lastPlayedFile(), "/opt/plinthwork/sounds/SNDTR1.mp3");
    }
    // Restored after the window is destroyed, undoing the settings it loaded.
    editor::Settings() = saved;
}

} // namespace
