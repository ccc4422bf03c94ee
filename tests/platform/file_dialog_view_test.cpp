#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMutex>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>

#include <sys/stat.h>

#include "platform/gui/file_dialog_qt.h"
#include "platform/gui/file_dialog_thumbnails.h"
#include "platform/gui/shell.h"
#include "platform/gui/thumbnail_loader.h"
#include "support/file_list_pixels.h"
#include "support/lying_jpeg.h"
#include "support/modal_widget.h"
#include "support/qt_settings_scope.h"
#include "support/vehicle_views.h"

namespace {

// Long enough for any wait that does not hang.
constexpr int kWaitMs = 20000;

struct DialogView : ::testing::Test {
    QtSettingsScope settings; // outlives the dialog, which writes its settings as it goes
    QFileDialog dialog;
    void SetUp() override { dialog.setOption(QFileDialog::DontUseNativeDialog, true); }
    QListView* list() { return dialog.findChild<QListView*>("listView"); }
    QAbstractButton* button(const char* name) { return dialog.findChild<QAbstractButton*>(name); }
    bool showsThumbnails()
    {
        return dialog.viewMode() == QFileDialog::List && list()->viewMode() == QListView::IconMode &&
               list()->iconSize() == QSize(64, 64);
    }
};

// The dialog's list and detail buttons leave the thumbnails, and a button of their own beside them
// brings them back; the button of the view shown shows pressed.
TEST_F(DialogView, ThumbnailsShowOnceAndTheirButtonBringsThemBack)
{
    platform::applyDialogView(dialog, platform::DialogViewThumbnails);
    ASSERT_NE(list(), nullptr);
    EXPECT_TRUE(showsThumbnails());
    EXPECT_NE(dialog.findChild<platform::ThumbnailLoader*>(), nullptr);

    QAbstractButton* listButton = button("listModeButton");
    QAbstractButton* detailButton = button("detailModeButton");
    QAbstractButton* thumbnailButton = button("thumbnailModeButton");
    ASSERT_NE(listButton, nullptr);
    ASSERT_NE(detailButton, nullptr);
    ASSERT_NE(thumbnailButton, nullptr);
    EXPECT_FALSE(thumbnailButton->toolTip().isEmpty());
    const auto pressed = [&] {
        return QList<bool>{listButton->isDown(), detailButton->isDown(), thumbnailButton->isDown()};
    };
    EXPECT_EQ(pressed(), QList<bool>({false, false, true}));

    listButton->click();
    EXPECT_EQ(list()->viewMode(), QListView::ListMode);
    EXPECT_EQ(list()->iconSize(), QSize(16, 16));
    EXPECT_EQ(pressed(), QList<bool>({true, false, false}));
    thumbnailButton->click();
    EXPECT_TRUE(showsThumbnails());
    EXPECT_EQ(pressed(), QList<bool>({false, false, true}));

    detailButton->click();
    EXPECT_EQ(dialog.viewMode(), QFileDialog::Detail);
    EXPECT_EQ(pressed(), QList<bool>({false, true, false}));
    thumbnailButton->click();
    EXPECT_TRUE(showsThumbnails());
    EXPECT_EQ(pressed(), QList<bool>({false, false, true}));
}

TEST_F(DialogView, OtherCommandsChooseTheirViewAndUnknownOnesNothing)
{
    platform::applyDialogView(dialog, platform::DialogViewDetails);
    EXPECT_EQ(dialog.viewMode(), QFileDialog::Detail);
    platform::applyDialogView(dialog, 0);
    EXPECT_EQ(dialog.viewMode(), QFileDialog::Detail);
    platform::applyDialogView(dialog, platform::DialogViewList);
    EXPECT_EQ(dialog.viewMode(), QFileDialog::List);
    EXPECT_EQ(list()->viewMode(), QListView::ListMode);
    EXPECT_EQ(dialog.findChild<platform::ThumbnailLoader*>(), nullptr);
    EXPECT_EQ(button("thumbnailModeButton"), nullptr);
}

// Shows the program's Qt file dialog over `folder`, in the thumbnail view or as Qt's settings have
// it, hands it to `act` and then closes it.
void runFileDialog(const QString& folder, bool thumbnails, const std::function<void(QFileDialog*)>& act)
{
    platform::FileDialogRecord record;
    record.filter = QStringLiteral("PNG File (*.png)|*.png");
    record.initialDir = folder;
    record.thumbnailHook = thumbnails;
    platform::SetDialogViewMode(thumbnails ? platform::DialogViewThumbnails : 0);
    QObject waits;
    whenModal<QFileDialog>(waits, [&](QFileDialog* dialog) {
        act(dialog);
        dialog->reject();
    });
    EXPECT_FALSE(platform::runQtFileDialog(nullptr, record, false));
    platform::SetDialogViewMode(0);
}

// Qt's dialogs open in the view the user chose last in one of them. The thumbnail view, and any view
// the user picks while it shows, stay with that dialog.
TEST(DialogViewSettings, TheThumbnailViewStaysWithItsDialog)
{
    QtSettingsScope settings;
    QTemporaryDir dir;
    const auto click = [](QFileDialog* dialog, const char* name) {
        auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    };
    runFileDialog(dir.path(), false, [&](QFileDialog* dialog) { click(dialog, "detailModeButton"); });
    QFileDialog::ViewMode opened = QFileDialog::List;
    runFileDialog(dir.path(), false, [&](QFileDialog* dialog) { opened = dialog->viewMode(); });
    ASSERT_EQ(opened, QFileDialog::Detail) << "the view the user chose is remembered";

    bool asThumbnails = false;
    runFileDialog(dir.path(), true, [&](QFileDialog* dialog) {
        auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        asThumbnails = dialog->viewMode() == QFileDialog::List && list && list->viewMode() == QListView::IconMode;
    });
    EXPECT_TRUE(asThumbnails);
    runFileDialog(dir.path(), false, [&](QFileDialog* dialog) { opened = dialog->viewMode(); });
    EXPECT_EQ(opened, QFileDialog::Detail) << "after the thumbnail view";

    runFileDialog(dir.path(), true, [&](QFileDialog* dialog) { click(dialog, "listModeButton"); });
    runFileDialog(dir.path(), false, [&](QFileDialog* dialog) { opened = dialog->viewMode(); });
    EXPECT_EQ(opened, QFileDialog::Detail) << "after the list picked in the thumbnail dialog";
}

// The thumbnail view over a sprite folder that also holds pictures whose headers lie about their
// size, and names that lead to a FIFO and to a device: the sprites' thumbnails arrive, and the other
// files keep their usual icons.
TEST(ThumbnailDialog, FillsInAsThumbnailsArriveAndOtherFilesKeepTheirIcons)
{
    QtSettingsScope settings;
    QTemporaryDir dir;
    QStringList sprites, lyingNames, others;
    for (int view = 0; view < 8; ++view) {
        sprites << QStringLiteral("%1.png").arg(100 + view);
        ASSERT_TRUE(spritetest::writeVehicleView(dir.filePath(sprites.last()), view * 8));
    }
    const QByteArray lying = picturetest::lyingProgressiveJpeg();
    for (int i = 0; i < 5; ++i) {
        lyingNames << QStringLiteral("%1.png").arg(7 + i);
        QFile file(dir.filePath(lyingNames.last()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(lying) == lying.size());
    }
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("1.png")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(dir.filePath("1.png"), dir.filePath("2.png")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath("3.png")));
    // Qt's dialog does not list what is neither a folder nor a regular file.
    others << lyingNames << "1.png" << "2.png" << "3.png";

    bool spritesShown = false, lyingRefused = false, othersPlain = false;
    runFileDialog(dir.path(), true, [&](QFileDialog* dialog) {
        const auto shows = [dialog](const QString& name) {
            return fileListShows(*dialog, name, spritetest::isBodyColour);
        };
        const auto listed = [dialog](const QString& name) {
            return fileListShows(*dialog, name, [](QRgb) { return true; });
        };
        spritesShown = QTest::qWaitFor([&] { return std::all_of(sprites.begin(), sprites.end(), shows); }, kWaitMs);
        // Each lying picture shown, and its thumbnail refused.
        auto* loader = dialog->findChild<platform::ThumbnailLoader*>();
        const auto refused = [&](const QString& name) {
            const std::optional<QIcon> made = loader->thumbnail(QFileInfo(dir.filePath(name)));
            return listed(name) && made && made->isNull();
        };
        lyingRefused = loader && QTest::qWaitFor(
                                     [&] { return std::all_of(lyingNames.begin(), lyingNames.end(), refused); },
                                     kWaitMs);
        othersPlain = std::none_of(others.begin(), others.end(), shows);
    });
    EXPECT_TRUE(spritesShown);
    EXPECT_TRUE(lyingRefused);
    EXPECT_TRUE(othersPlain) << "the lying pictures are listed with their usual icons";
}

// The dialog answers while a thumbnail is being made: it is made on a worker thread, which the test
// holds until the dialog has shown the file with its usual icon.
TEST(ThumbnailDialog, MakesThumbnailsOnAWorkerWhileTheDialogAnswers)
{
    QtSettingsScope settings;
    QTemporaryDir dir;
    ASSERT_TRUE(spritetest::writeVehicleView(dir.filePath("100.png"), 8));

    QSemaphore making, makeOn;
    QMutex threadsLock;
    QList<QThread*> threads;
    const auto make = [&](const QString& path, int side) {
        {
            const QMutexLocker lock(&threadsLock);
            threads << QThread::currentThread();
        }
        making.release();
        makeOn.tryAcquire(1, kWaitMs);
        return platform::makeThumbnail(path, side);
    };
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setDirectory(dir.path());
    platform::applyDialogView(dialog, platform::DialogViewThumbnails, make);

    bool plainWhileMaking = false, thumbnailShown = false;
    QObject waits;
    whenModal<QFileDialog>(waits, [&](QFileDialog* shown) {
        const auto listed = [shown] { return fileListShows(*shown, "100.png", [](QRgb) { return true; }); };
        const auto showsThumbnail = [shown] { return fileListShows(*shown, "100.png", spritetest::isBodyColour); };
        plainWhileMaking = QTest::qWaitFor([&] { return making.available() > 0; }, kWaitMs) && listed() &&
                           !showsThumbnail();
        makeOn.release();
        thumbnailShown = QTest::qWaitFor(showsThumbnail, kWaitMs);
        shown->reject();
    });
    dialog.exec();
    EXPECT_TRUE(plainWhileMaking);
    EXPECT_TRUE(thumbnailShown);
    const QMutexLocker lock(&threadsLock);
    EXPECT_EQ(threads.size(), 1);
    EXPECT_FALSE(threads.contains(dialog.thread())) << "no thumbnail is made on the GUI thread";
}

// The open dialogs of the program ask before they give back a name that does not exist: No keeps
// the dialog open, Yes gives the name back and creates nothing; an existing name is not asked about.
TEST(FileDialogCreatePrompt, AMissingNameIsAskedAboutFirst)
{
    QtSettingsScope settings;
    QTemporaryDir dir;
    QFile existing(dir.filePath("car.def"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    const struct {
        const char* typed;
        const char* chosen;
        QStringList questions;
    } cases[] = {
        {"new", "new.def", {"new.def\nThis file does not exist.\nDo you want to create it?"}},
        {"car.def", "car.def", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        platform::FileDialogRecord record;
        record.filter = QStringLiteral("Plinthwork compatible file (*.def;*.xml)|*.def;*.xml");
        record.initialDir = dir.path();
        record.defaultExt = QStringLiteral("def");
        record.title = QStringLiteral("Open file");
        record.flags = platform::OFN_CREATEPROMPT | platform::OFN_EXPLORER | platform::OFN_NODEREFERENCELINKS |
                       platform::OFN_LONGNAMES;

        QStringList questions, titles;
        bool openAfterNo = false;
        QObject waits;
        whenModal<QFileDialog>(waits, [&](QFileDialog* dialog) {
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromUtf8(c.typed));
            const auto answer = [&](QMessageBox::StandardButton button) {
                whenModal<QMessageBox>(waits, [&, button](QMessageBox* box) {
                    questions << box->text();
                    titles << box->windowTitle();
                    box->button(button)->click();
                });
            };
            if (!c.questions.isEmpty()) {
                answer(QMessageBox::No);
                QTest::keyClick(name, Qt::Key_Return);
                openAfterNo = dialog->isVisible();
                answer(QMessageBox::Yes);
            }
            QTest::keyClick(name, Qt::Key_Return);
        });
        ASSERT_TRUE(platform::runQtFileDialog(nullptr, record, false));

        const QString chosen = dir.filePath(QString::fromUtf8(c.chosen));
        EXPECT_EQ(record.fileName, QDir::toNativeSeparators(chosen));
        EXPECT_EQ(record.fileTitle, QString::fromUtf8(c.chosen));
        if (!c.questions.isEmpty()) {
            EXPECT_EQ(questions, QStringList({c.questions[0], c.questions[0]}));
            EXPECT_EQ(titles.value(0), QStringLiteral("Open file"));
            EXPECT_TRUE(openAfterNo) << "No goes back to the dialog";
            EXPECT_FALSE(QFileInfo::exists(chosen)) << "the dialog creates nothing";
        } else {
            EXPECT_TRUE(questions.isEmpty());
        }
    }
}

} // namespace
