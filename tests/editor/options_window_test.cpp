/*
 * Tests the Options dialog against the program-wide settings. The fixture resets editor::Settings
 * to the defaults for a temporary program folder, sets known folders and gives it back in
 * TearDown. The dialog shows copies of four default folders in read-only boxes, compacting long
 * paths, and it enables Apply after any change. Folder buttons ask through scripted prompts and
 * keep only a different answer. Apply or OK stores the copies, sets the working and MSTS folders
 * back to their defaults and writes the settings file, while Cancel and an unchanged OK write
 * nothing. Further tests cover a failed write, very long paths, centring on the owner, and the
 * Enter and Escape keys.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include "app/editor/main_commands.h"
#include "app/editor/options_window.h"
#include "app/vehicle/settings.h"
#include "app/vehicle/settings_file.h"
#include "platform/gui/compact_path.h"
#include "support/announced_frames.h"
#include "support/scripted_prompts.h"

using editor::frmOptions;

namespace {

// Long enough that compacting to 247 pixels shortens it, as the first test checks.
const QString kLongFolder = QStringLiteral("/home/someone/projects/tarnwick/vehicles/locomotives/electric/"
                                           "sprites/final/version-two/");

class OptionsWindowTest : public ::testing::Test {
protected:
    // s refers to the live settings, so every assignment here is what each dialog reads.
    // WorkingFolder and MSTSFolder differ from their defaults so that tests can see Apply reset
    // them.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        editor::ProgramSettings& s = editor::Settings();
        s = editor::DefaultSettings(folder_);
        s.DisplayBalloonTips = true;
        s.DefaultWorkingFolder = QStringLiteral("/w/");
        s.DefaultDATFolder = kLongFolder;
        s.DefaultMSTSFolder = QStringLiteral("/m/");
        s.DefaultGraphicsFolder = QStringLiteral("/g/");
        s.WorkingFolder = QStringLiteral("/opened/from/elsewhere/");
        s.MSTSFolder = QStringLiteral("/shapes/");
    }
    void TearDown() override { editor::Settings() = saved_; }
    // Returns empty bytes when the file is missing or cannot be opened, so tests that expect no
    // write use QFile::exists instead.
    QByteArray readIni()
    {
        QFile f(editor::SettingsFilePath(folder_));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Members start in the order they are declared, so dir_ must stay above folder_, which reads
    // dir_.path().
    QTemporaryDir dir_;
    // The program folder, which holds the settings file.
    const QString folder_ = dir_.path() + QLatin1Char('/');
    // Copied while the fixture is built, before SetUp changes the live settings, and given back in
    // TearDown.
    const editor::ProgramSettings saved_ = editor::Settings();
};

TEST_F(OptionsWindowTest, OpensWithCopiesShownShortAndNothingPending)
{
    // OK is the default button, so Enter answers OK.
    frmOptions window(folder_);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Options"));
    EXPECT_EQ(window.size(), QSize(409, 169));
    EXPECT_EQ(window.folderBox(frmOptions::DATFolder)->geometry(), QRect(120, 32, 257, 19));
    EXPECT_EQ(window.folderBox(frmOptions::WorkingFolder)->objectName(), QStringLiteral("txtDefaultFolder"));
    EXPECT_EQ(window.okButton()->geometry(), QRect(168, 136, 73, 25));
    EXPECT_TRUE(window.okButton()->isDefault());

    // The copy holds the whole path while the box shows it compacted to 247 pixels. Every box is
    // read-only, so only the folder buttons change the copies.
    EXPECT_EQ(window.folderCopy(frmOptions::DATFolder), kLongFolder);
    for (int i = 0; i < frmOptions::FolderCount; ++i)
        EXPECT_TRUE(window.folderBox(static_cast<frmOptions::Folder>(i))->isReadOnly());
    QLineEdit* datBox = window.folderBox(frmOptions::DATFolder);
    EXPECT_EQ(datBox->text(), platform::CompactPath(kLongFolder, &window, 247));
    EXPECT_NE(datBox->text(), kLongFolder);
    EXPECT_EQ(window.folderBox(frmOptions::MSTSFolder)->text(), QStringLiteral("/m/"));
    EXPECT_TRUE(window.balloonTipsBox()->isChecked());
    // Apply starts disabled whether tips start on or off, so the starting state of the check box
    // is not taken for a change.
    EXPECT_FALSE(window.applyButton()->isEnabled());

    editor::Settings().DisplayBalloonTips = false;
    frmOptions off(folder_);
    EXPECT_FALSE(off.balloonTipsBox()->isChecked());
    EXPECT_FALSE(off.applyButton()->isEnabled());
}

TEST_F(OptionsWindowTest, OkWithoutChangesAndCancelAfterChangesWriteNothing)
{
    // A copy of the settings from before, so later changes to the live ones can be seen.
    const editor::ProgramSettings before = editor::Settings();
    {
        frmOptions window(folder_);
        window.okButton()->click();
        EXPECT_EQ(window.result(), QDialog::Accepted);
    }
    {
        ScriptedPromptsScope script;
        // The working-folder button will get "/other". With the tips click this enables Apply, yet
        // Cancel must leave both the settings and the disk untouched.
        script->folderAnswers = {QStringLiteral("/other")};
        frmOptions window(folder_);
        window.balloonTipsBox()->click();
        window.folderButton(frmOptions::WorkingFolder)->click();
        EXPECT_TRUE(window.applyButton()->isEnabled());
        window.cancelButton()->click();
        EXPECT_EQ(window.result(), QDialog::Rejected);
    }
    EXPECT_FALSE(QFile::exists(editor::SettingsFilePath(folder_)));
    EXPECT_TRUE(editor::Settings().DisplayBalloonTips);
    EXPECT_EQ(editor::Settings().DefaultWorkingFolder, before.DefaultWorkingFolder);
    EXPECT_EQ(editor::Settings().WorkingFolder, before.WorkingFolder);
}

TEST_F(OptionsWindowTest, FolderButtonsKeepOnlyADifferentChoice)
{
    ScriptedPromptsScope script;
    // Cancel, then the same folder again, then a new one.
    script->folderAnswers = {QString(), QStringLiteral("/m/"), QStringLiteral("/new/msts")};
    frmOptions window(folder_);
    QPushButton* button = window.folderButton(frmOptions::MSTSFolder);
    // The first answer is empty and the second equals the current "/m/", so neither counts as a
    // change and Apply stays disabled.
    button->click();
    button->click();
    EXPECT_FALSE(window.applyButton()->isEnabled());
    EXPECT_EQ(window.folderCopy(frmOptions::MSTSFolder), QStringLiteral("/m/"));
    // The third answer is kept with a trailing separator, in native separators, and shown
    // uncompacted. The settings keep "/m/" until Apply.
    button->click();
    EXPECT_TRUE(window.applyButton()->isEnabled());
    EXPECT_EQ(window.folderCopy(frmOptions::MSTSFolder), QDir::toNativeSeparators(QStringLiteral("/new/msts/")));
    EXPECT_EQ(window.folderBox(frmOptions::MSTSFolder)->text(), QDir::toNativeSeparators(QStringLiteral("/new/msts/")));
    EXPECT_EQ(editor::Settings().DefaultMSTSFolder, QStringLiteral("/m/")); // not applied yet

    // Each scripted answer is one question, and each is titled for the MSTS folder.
    ASSERT_EQ(script->asked.size(), 3);
    EXPECT_EQ(script->asked[0].title, QStringLiteral("Select your default MSTS folder"));

    const std::pair<frmOptions::Folder, const char*> titles[] = {
        {frmOptions::WorkingFolder, "Select your default working folder"},
        {frmOptions::DATFolder, "Select your default DAT folder"},
        {frmOptions::GraphicsFolder, "Select your default graphics folder"},
    };
    // Each other folder button asks with its own title. An empty answer keeps it from changing
    // anything.
    for (const auto& [folder, title] : titles) {
        script->folderAnswers = {QString()};
        window.folderButton(folder)->click();
        EXPECT_EQ(script->asked.last().title, QString::fromLatin1(title));
    }
}

TEST_F(OptionsWindowTest, ApplyStoresCopiesResetsWorkingFoldersAndWritesFiveLines)
{
    ScriptedPromptsScope script;
    script->folderAnswers = {QStringLiteral("/g2")};
    frmOptions window(folder_);
    window.balloonTipsBox()->click();
    window.folderButton(frmOptions::GraphicsFolder)->click();
    window.applyButton()->click();

    const editor::ProgramSettings& s = editor::Settings();
    EXPECT_FALSE(s.DisplayBalloonTips);
    EXPECT_EQ(s.DefaultGraphicsFolder, QDir::toNativeSeparators(QStringLiteral("/g2/")));
    // Apply sets WorkingFolder and MSTSFolder from "/opened/from/elsewhere/" and "/shapes/" back
    // to the defaults "/w/" and "/m/", and disables Apply again.
    EXPECT_EQ(s.WorkingFolder, QStringLiteral("/w/"));
    EXPECT_EQ(s.MSTSFolder, QStringLiteral("/m/"));
    EXPECT_FALSE(window.applyButton()->isEnabled());
    // Five key=value lines in a fixed order, each ending in CR LF, with booleans as False/True and
    // paths as stored, the long one uncompacted.
    EXPECT_EQ(readIni(), QByteArray("DisplayBalloonTips=False\r\nDefaultWorkingFolder=/w/\r\nDefaultDATFolder=") +
                             kLongFolder.toLatin1() +
                             QByteArray("\r\nDefaultMSTSFolder=/m/\r\nDefaultGraphicsFolder=") +
                             QDir::toNativeSeparators(QStringLiteral("/g2/")).toLatin1() + QByteArray("\r\n"));

    // OK after Apply has nothing pending and writes nothing more.
    QFile::remove(editor::SettingsFilePath(folder_));
    // The file was removed, so a second write after Apply would show.
    window.okButton()->click();
    EXPECT_FALSE(QFile::exists(editor::SettingsFilePath(folder_)));
}

TEST_F(OptionsWindowTest, OkAppliesPendingChangesAndWorkingFolderReturnsToDefault)
{
    frmOptions window(folder_);
    window.balloonTipsBox()->click();
    window.balloonTipsBox()->click(); // back as it was: still counts as a change
    // Two clicks leave tips on, but OK still applies: the file begins with True, and the working
    // folder goes back to its default.
    window.okButton()->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(editor::Settings().DisplayBalloonTips);
    EXPECT_EQ(editor::Settings().WorkingFolder, QStringLiteral("/w/"));
    EXPECT_TRUE(readIni().startsWith("DisplayBalloonTips=True\r\n"));
}

TEST_F(OptionsWindowTest, FailedSaveIsReportedAndKeepsAppliedValues)
{
    // The settings file's folder is a file, so it cannot be written whoever runs the test.
    const QString blocked = dir_.filePath(QStringLiteral("blocked"));
    // The settings path lies under blocked + '/', a regular file, so the write fails.
    ASSERT_TRUE(QFile(blocked).open(QIODevice::WriteOnly));
    ScriptedPromptsScope script;
    // One OK answer is scripted for the one error message expected.
    script->messageAnswers = {platform::vbOK};
    frmOptions window(blocked + QLatin1Char('/'));
    window.balloonTipsBox()->click();
    window.applyButton()->click();
    // One message is shown, yet the applied values stay: tips off and the working folder reset.
    EXPECT_EQ(script->asked.size(), 1);
    EXPECT_FALSE(editor::Settings().DisplayBalloonTips);
    EXPECT_EQ(editor::Settings().WorkingFolder, QStringLiteral("/w/"));
}

// In full also beyond the 32,767 characters at which a line edit cuts unless told otherwise.
TEST_F(OptionsWindowTest, PathTooLongToShortenIsShownInFull)
{
    // For each length, the box text and the stored copy must equal the whole path, slashes
    // included.
    for (const int length : {300, 40000}) {
        const QString tooLong = QStringLiteral("/") + QString(length, u'x') + u'/';
        editor::Settings().DefaultGraphicsFolder = tooLong;
        frmOptions window(folder_);
        EXPECT_TRUE(window.folderBox(frmOptions::GraphicsFolder)->text() == tooLong) << length;
        EXPECT_TRUE(window.folderCopy(frmOptions::GraphicsFolder) == tooLong) << length;
    }
}

TEST_F(OptionsWindowTest, OpensWithItsFrameCentredOnTheWindowThatOpensIt)
{
    // The owner gets the main window's size at 200, 150. Its frame margins are announced as well,
    // so centring is judged between outer frames.
    const QMargins frame(1, 20, 1, 1);
    AnnouncedFrames frames(frame);
    QWidget owner;
    owner.setGeometry(200, 150, 785, 513);
    owner.show();
    QString shown;
    const QWidget* shownOwner = nullptr;
    QPoint off;
    // Runs once the event loop turns inside RunOptions. It records the active modal dialog's name,
    // parent and offset from the owner's frame centre, then rejects the dialog so RunOptions can
    // return. With no modal dialog, nothing is recorded and the checks below fail.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = dialog->objectName();
        shownOwner = dialog->parentWidget();
        off = DoubledOffCentre(*dialog, frame, owner.frameGeometry());
        dialog->reject();
    });
    editor::RunOptions(&owner, folder_, frames.placement);
    EXPECT_EQ(shown, QStringLiteral("frmOptions"));
    EXPECT_EQ(shownOwner, &owner);
    EXPECT_TRUE(WithinHalfAPixel(off)) << off.x() / 2.0 << ", " << off.y() / 2.0 << " off";
}

TEST_F(OptionsWindowTest, EnterAnswersOkAndEscapeCancels)
{
    {
        frmOptions window(folder_);
        window.show();
        // Escape rejects and hides the dialog.
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_EQ(window.result(), QDialog::Rejected);
        EXPECT_FALSE(window.isVisible());
    }
    {
        frmOptions window(folder_);
        window.show();
        window.balloonTipsBox()->click();
        // Return in a read-only folder box still reaches the default OK button, which applies the
        // pending tips change.
        window.folderBox(frmOptions::WorkingFolder)->setFocus();
        QTest::keyClick(window.folderBox(frmOptions::WorkingFolder), Qt::Key_Return);
        EXPECT_EQ(window.result(), QDialog::Accepted);
        EXPECT_FALSE(editor::Settings().DisplayBalloonTips);
    }
}

} // namespace
