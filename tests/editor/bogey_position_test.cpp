/*
 * Checks the bogey-position command and its helpers. HorizontalImageNumber adds up the image
 * counts of every sprite set before the clicked one, plus an eighth of that set's own turn.
 * ProposedSpriteFileName turns that number into the picture name the file dialog proposes, and
 * BogeyPositionForWidth turns the width of the picture's visible columns into the value written to
 * txtSpriteField6. The helpers are checked with tables of numbers, including unreadable and
 * overflowing fields that must give no number. The BogeyCommand fixture then runs
 * CalculateBogeyPosition end to end: first with scripted dialog answers that record what was
 * asked, then with the real Qt file dialog driven from a callback.
 */
#include <QAbstractButton>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/editor/bogey_position.h"
#include "app/vehicle/settings.h"
#include "app/vehicle/vehicle_definition.h"
#include "platform/gui/shell.h"
#include "support/file_list_pixels.h"
#include "support/modal_widget.h"
#include "support/qt_settings_scope.h"
#include "support/scripted_prompts.h"

using editor::BogeyPositionForWidth;
using editor::CalculateBogeyPosition;
using editor::HorizontalImageNumber;
using editor::VehicleDefinition;

namespace {

// Fills the three fields the image count reads from one sprite set: two text fields and the
// cbxSpriteFlag1 code. With symmetry 1 the set's 64 directions count as 32 in the expectations
// below.
void SetSet(VehicleDefinition& v, int set, const QString& numdir, const QString& field1, int symmetry)
{
    v.setText("txtSpriteField0", set, numdir);
    v.setText("txtSpriteField1", set, field1);
    v.setCode("cbxSpriteFlag1", set, symmetry);
}

// An indexed sprite picture whose background is palette index 255, with visible pixels in the
// given columns.
QString WriteSprite(const QString& path, int width, int firstColumn, int lastColumn)
{
    // Eight rows are enough, because each visible column gets one pixel on row x % 8. The visible
    // columns therefore span lastColumn - firstColumn + 1.
    QImage image(width, 8, QImage::Format_Indexed8);
    QVector<QRgb> palette(256);
    // Index i maps to qRgb(i, 255 - i, 0), so the background index 255 is pure red and the pixel
    // index 3 is nearly pure green.
    for (int i = 0; i < 256; ++i)
        palette[i] = qRgb(i, 255 - i, 0);
    image.setColorTable(palette);
    image.fill(255);
    for (int x = firstColumn; x <= lastColumn; ++x)
        image.setPixel(x, x % 8, 3);
    // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that returns
    // a value; a failed save is reported and the path is still returned.
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

TEST(BogeyPosition, ImageNumberRunsOverEveryEarlierSet)
{
    // Each earlier set counts 136 by default (64 + 8 + 2 x 32). Set 0 has nothing before it, so
    // its number is only its own turn: 64 / 8 = 8.
    VehicleDefinition v;
    EXPECT_EQ(HorizontalImageNumber(v, 0), 8) << "new-vehicle defaults: 64 directions, P 1";
    EXPECT_EQ(HorizontalImageNumber(v, 1), 144) << "64 + 8 + 2 x 32, plus 8";
    SetSet(v, 0, "64", "32", 1);
    EXPECT_EQ(HorizontalImageNumber(v, 1), 76) << "32 + 4 + 32, plus 8";
    // After the change set 0 counts 68, sets 1 and 2 keep their default 136 each, and set 3 adds
    // its own 8, for 348.
    EXPECT_EQ(HorizontalImageNumber(v, 3), 68 + 136 + 136 + 8) << "sets count whether in use or not";

    // Each half-turn set is rounded into the total, halves to even.
    SetSet(v, 0, "3", "0", 1);
    // Clearing set 1's direction count makes its own eighth zero, so only set 0's rounded total is
    // left to see.
    v.setText("txtSpriteField0", 1, "0");
    EXPECT_EQ(HorizontalImageNumber(v, 1), 6) << "round(1.5 + 4) = round(5.5)";
    SetSet(v, 0, "1", "0", 1);
    EXPECT_EQ(HorizontalImageNumber(v, 1), 4) << "round(0.5 + 4) = round(4.5)";

    // The clicked set's own turn: an eighth of it, halves to even; its own symmetry does not count.
    VehicleDefinition w;
    SetSet(w, 0, "4", "0", 1);
    // 4 / 8 = 0.5, which rounds to 0 under half-to-even.
    EXPECT_EQ(HorizontalImageNumber(w, 0), 0);
    SetSet(w, 0, "12", "0", 0);
    EXPECT_EQ(HorizontalImageNumber(w, 0), 2) << "1.5 goes to 2";
    w.setText("txtSpriteField2", 0, "2");
    // The 1.5 must count as 2 for the product to reach 6; cutting it to 1 would give 3.
    w.setText("txtSpriteField4", 0, "1.5");
    EXPECT_EQ(HorizontalImageNumber(w, 0), 6) << "fields read as whole numbers: 12 x 2 x 2 / 8";
}

TEST(BogeyPosition, UnreadableFieldsAndOverflowGiveNoNumber)
{
    // Each row spoils one field; the clicked set k decides whether that field is read at all.
    const struct {
        const char* field;
        int set;
        const char* value;
        int k;
    } cases[] = {
        {"txtSpriteField2", 0, "abc", 1},         {"txtSpriteField1", 0, "", 1},
        {"txtSpriteField0", 0, "2147483647", 1},  {"txtSpriteField1", 0, "1073741824", 1},
        {"txtSpriteField5", 1, "100000", 1},      {"txtSpriteField0", 1, "3e2", 1},
        {"txtSpriteField4", 0, "70000", 0},
    };
    for (const auto& c : cases) {
        VehicleDefinition v;
        v.setText(c.field, c.set, c.value);
        // Large but readable values are paired so that together they leave the range. For example,
        // field 4 and field 2 both at 70000 multiply to 4.9 billion, past the signed 32-bit
        // maximum.
        if (std::string(c.field) == "txtSpriteField5")
            v.setText("txtSpriteField4", c.set, "100000");
        if (std::string(c.field) == "txtSpriteField4")
            v.setText("txtSpriteField2", c.set, "70000");
        // No number means the result tests false.
        EXPECT_FALSE(HorizontalImageNumber(v, c.k)) << c.field << " " << c.value;
    }
    VehicleDefinition v;
    v.setText("txtSpriteField1", 2, "abc");
    // Sets 0 and 1 count 136 each and set 2 adds 8, so set 2's bad field_1 goes unread.
    EXPECT_EQ(HorizontalImageNumber(v, 2), 280) << "field_1 of the clicked set is not read";
    // For set 4, set 2 is an earlier set whose field_1 is read, so the same text now fails.
    EXPECT_FALSE(HorizontalImageNumber(v, 4));

    // The rounding of a half-turn set leaves the range.
    SetSet(v, 0, "2147483646", "0", 1);
    v.setText("txtSpriteField0", 1, "0");
    // With the symmetry flag, 2147483646 / 2 = 1073741823 still fits, and set 1 adds nothing of
    // its own.
    EXPECT_EQ(HorizontalImageNumber(v, 1), 1073741823 + 4);
    v.setText("txtSpriteField1", 0, "1073741821");
    // 1073741823 + 4 + 1073741821 = 2147483648, one past the signed 32-bit maximum.
    EXPECT_FALSE(HorizontalImageNumber(v, 1));
}

TEST(BogeyPosition, FileNamesAndWidths)
{
    // Numbers are zero-padded to three digits. Longer numbers keep all their digits, and a minus
    // sign goes in front of the padded digits.
    const std::pair<int, const char*> names[] = {{8, "008.png"}, {144, "144.png"}, {0, "000.png"},
                                                 {1234, "1234.png"}, {-5, "-005.png"}};
    for (const auto& [n, name] : names)
        EXPECT_EQ(editor::ProposedSpriteFileName(n), QString::fromLatin1(name));

    // Each pair is a measured width and its expected position. Width 1 gives 2, the value a
    // picture that cannot be loaded leads to below.
    const std::pair<int, int> widths[] = {{44, 63}, {1, 2}, {0, 1}, {-63, 90}, {64, 92}};
    for (const auto& [width, position] : widths)
        EXPECT_EQ(BogeyPositionForWidth(width), position) << width;
    // The largest int has no position, so the calculation must detect overflow rather than wrap.
    EXPECT_FALSE(BogeyPositionForWidth(2147483647));
}

// Points the working folder at a fresh temporary directory for each test and restores it
// afterwards. sprites_ is a created subfolder for pictures; the work folder is only a path and is
// never created.
class BogeyCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = editor::Settings().WorkingFolder;
        editor::Settings().WorkingFolder = dir_.path() + QStringLiteral("/work/");
        sprites_ = dir_.path() + QStringLiteral("/sprites/");
        QDir().mkpath(sprites_);
    }
    // Puts back the value saved in SetUp, so later tests see the setting as it was.
    void TearDown() override { editor::Settings().WorkingFolder = saved_; }

    // Sprite set k's command with `picture` chosen in the dialog; what was asked.
    static QList<AskedQuestion> CalculateChoosing(VehicleDefinition& v, int k, const QString& picture)
    {
        // The scope installs scripted prompts for its lifetime. The single file answer is what the
        // dialog returns, and asked records each question shown.
        ScriptedPromptsScope prompts;
        prompts->fileAnswers = {picture};
        CalculateBogeyPosition(v, k, nullptr);
        return prompts->asked;
    }

    QtSettingsScope qtSettings_; // the real dialogs' settings
    // Removed with its files when the fixture is destroyed, after TearDown has restored the
    // folder.
    QTemporaryDir dir_;
    QString sprites_;
    QString saved_;
};

TEST_F(BogeyCommand, ProposesThePictureAndWritesTheMeasuredPosition)
{
    VehicleDefinition v;
    v.setSpriteFolder(sprites_);
    // The proposed name is 144.png because set 1's image number with default fields is 144. The
    // picture's visible columns 10 to 53 are 44 wide.
    const QList<AskedQuestion> asked =
        CalculateChoosing(v, 1, WriteSprite(sprites_ + QStringLiteral("144.png"), 64, 10, 53));

    ASSERT_EQ(asked.size(), 1);
    const platform::FileDialogRecord& shown = asked[0].record;
    EXPECT_EQ(asked[0].kind, AskedQuestion::OpenFile);
    EXPECT_EQ(shown.fileName, "144.png");
    EXPECT_EQ(shown.initialDir, sprites_);
    EXPECT_EQ(shown.title, "Select the sprite's horizontal graphic");
    EXPECT_EQ(shown.filter, "PNG File (*.png)|*.png");
    EXPECT_EQ(shown.defaultExt, "png");
    EXPECT_EQ(shown.flags, 0x880020u);
    EXPECT_TRUE(shown.thumbnailHook);

    EXPECT_EQ(v.text("txtSpriteField6", 1), "63") << "44 columns wide";
    // Set 0 keeps its default, so only the clicked set's field is written.
    EXPECT_EQ(v.text("txtSpriteField6", 0), "0");
    // Choosing a picture does not change the sprite folder.
    EXPECT_EQ(v.spriteFolder(), sprites_);
}

TEST_F(BogeyCommand, StartsInTheWorkingFolderWithoutSpriteFolderAndMeasuresMissingFilesAsOne)
{
    VehicleDefinition v;
    ScriptedPromptsScope prompts;
    // The chosen file does not exist, yet the command still writes a position.
    prompts->fileAnswers = {dir_.path() + QStringLiteral("/none.png")};
    CalculateBogeyPosition(v, 0, nullptr);
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].record.initialDir, editor::Settings().WorkingFolder);
    EXPECT_EQ(prompts->asked[0].record.fileName, "008.png");
    // Width 1 maps to position 2, per the table in FileNamesAndWidths.
    EXPECT_EQ(v.text("txtSpriteField6", 0), "2");
}

// A picture wider than any sprite (whose sides are signed 16-bit) is not decoded: it measures 1 like
// a picture that cannot be loaded.
TEST_F(BogeyCommand, PictureWiderThanAnySpriteWritesTwo)
{
    VehicleDefinition v;
    // 32768 columns, one more than the largest signed 16-bit value, all of them visible.
    CalculateChoosing(v, 0, WriteSprite(sprites_ + QStringLiteral("wide.png"), 32768, 0, 32767));
    EXPECT_EQ(v.text("txtSpriteField6", 0), "2");
}

// The program's own Qt dialogs in place of the test's script, for the scope's lifetime.
class QtDialogsScope {
public:
    // setPrompts(nullptr) returns the prompts it replaces and the destructor puts them back, so
    // these scopes must end in reverse order of creation.
    QtDialogsScope() : scripted_(platform::setPrompts(nullptr)) {}
    ~QtDialogsScope() { platform::setPrompts(scripted_); }

private:
    platform::Prompts* scripted_;
};

// The real dialog opens with its file list as thumbnails, whatever view an earlier dialog left, and
// shows the proposed picture's; a view the user picks afterwards stays, in another folder too.
TEST_F(BogeyCommand, TheDialogOpensWithThumbnailsOnce)
{
    VehicleDefinition v;
    v.setSpriteFolder(sprites_);
    WriteSprite(sprites_ + QStringLiteral("144.png"), 64, 10, 53); // on red, which no icon shows
    ASSERT_TRUE(QDir(sprites_).mkdir(QStringLiteral("other")));
    // A details view left by an earlier dialog, which the command's dialog must override.
    platform::SetDialogViewMode(platform::DialogViewDetails);

    // Filled in by the callback while the dialog is open, and checked only after the command
    // returns.
    bool asThumbnails = false, thumbnailShown = false, otherLoaded = false;
    QFileDialog::ViewMode keptView = QFileDialog::List;
    QObject waits;
    whenModal<QFileDialog>(waits, [&](QFileDialog* dialog) {
        auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        // IconMode with 64 x 64 icons is the thumbnail view.
        asThumbnails = list && list->isVisible() && list->viewMode() == QListView::IconMode &&
                       list->iconSize() == QSize(64, 64);
        // Red, or red tinted as a selected item is.
        const auto reddish = [](QRgb colour) {
            // The background is qRgb(255, 0, 0); the loose bounds still accept it when a selection
            // tint is blended in.
            return qRed(colour) > 150 && qGreen(colour) < 90 && qBlue(colour) < 90;
        };
        // Thumbnails can appear after the dialog does, so the file list is polled for up to ten
        // seconds.
        thumbnailShown =
            QTest::qWaitFor([&] { return fileListShows(*dialog, QStringLiteral("144.png"), reddish); }, 10000);
        // The user switches to details; the rest of the callback checks that this choice survives
        // a change of folder.
        dialog->findChild<QAbstractButton*>(QStringLiteral("detailModeButton"))->click();
        // Into the other folder, until its files are listed, and back.
        QSignalSpy loaded(dialog->findChild<QFileSystemModel*>(), &QFileSystemModel::directoryLoaded);
        dialog->setDirectory(sprites_ + QStringLiteral("other"));
        otherLoaded = loaded.wait(10000);
        dialog->setDirectory(sprites_);
        keptView = dialog->viewMode();
        // Typing the name and pressing Return accepts the dialog, which lets the command go on to
        // measure the picture.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setText(QStringLiteral("144.png"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    {
        // Real dialogs are used only for this call; the scope restores the scripted prompts before
        // the checks.
        QtDialogsScope qtDialogs;
        CalculateBogeyPosition(v, 1, nullptr);
    }
    EXPECT_TRUE(asThumbnails);
    EXPECT_TRUE(thumbnailShown);
    EXPECT_TRUE(otherLoaded);
    EXPECT_EQ(keptView, QFileDialog::Detail);
    // Same picture as in the scripted test, so the same 63.
    EXPECT_EQ(v.text("txtSpriteField6", 1), "63");
}

// The dialog takes a name that does not exist, as the hook's dialog asks for no existing file: the
// picture that cannot be loaded measures 1.
TEST_F(BogeyCommand, TheDialogTakesAMissingName)
{
    VehicleDefinition v;
    v.setSpriteFolder(sprites_);
    QStringList messages;
    QObject waits;
    whenModal<QFileDialog>(waits, [&](QFileDialog* dialog) {
        // Any message box, such as one complaining about the name, is recorded and the file dialog
        // rejected, so the test cannot hang.
        whenModal<QMessageBox>(waits, [&](QMessageBox* box) {
            messages << box->text();
            box->close();
            dialog->reject();
        });
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // An ASSERT inside the callback only leaves the callback.
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("none.png"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    {
        QtDialogsScope qtDialogs;
        CalculateBogeyPosition(v, 0, nullptr);
    }
    // No message box appeared, so the name was taken without complaint.
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(v.text("txtSpriteField6", 0), "2");
}

TEST_F(BogeyCommand, CancelAndUnreadableFieldsChangeNothing)
{
    VehicleDefinition v;
    // Counts every field write on the definition.
    QSignalSpy changes(&v, &VehicleDefinition::fieldChanged);
    {
        ScriptedPromptsScope prompts;
        // The empty answer cancels the dialog.
        prompts->fileAnswers = {QString()};
        CalculateBogeyPosition(v, 2, nullptr);
        EXPECT_EQ(prompts->asked.size(), 1);
    }
    // An unreadable field in set 0 leaves set 1 without an image number, so the command stops
    // before any dialog opens.
    v.setText("txtSpriteField2", 0, "abc");
    // Drops the write from the line above, so the count covers only the second command.
    changes.clear();
    {
        ScriptedPromptsScope prompts; // no dialog may open
        CalculateBogeyPosition(v, 1, nullptr);
        EXPECT_TRUE(prompts->asked.isEmpty());
    }
    EXPECT_EQ(changes.count(), 0);
    // Set 1's position keeps its default text.
    EXPECT_EQ(v.text("txtSpriteField6", 1), "0");
}

} // namespace
