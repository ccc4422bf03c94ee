#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

#include "platform/gui/file_dialog_qt.h"
#include "platform/gui/file_dialog_thumbnails.h"
#include "platform/gui/shell.h"

namespace {

struct DialogView : ::testing::Test {
    QTemporaryDir dir;
    platform::ThumbnailIconProvider provider;
    QFileDialog dialog;
    void SetUp() override { dialog.setOption(QFileDialog::DontUseNativeDialog, true); }
    QListView* list() { return dialog.findChild<QListView*>("listView"); }
};

TEST_F(DialogView, ThumbnailsShowOnceAndTheListButtonLeavesThem)
{
    platform::applyDialogView(dialog, platform::DialogViewThumbnails, provider);
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(dialog.viewMode(), QFileDialog::List);
    EXPECT_EQ(dialog.iconProvider(), &provider);
    EXPECT_EQ(list()->viewMode(), QListView::IconMode);
    EXPECT_EQ(list()->iconSize(), QSize(64, 64));

    auto* listButton = dialog.findChild<QAbstractButton*>("listModeButton");
    ASSERT_NE(listButton, nullptr);
    listButton->click();
    EXPECT_EQ(list()->viewMode(), QListView::ListMode);
    EXPECT_EQ(list()->iconSize(), QSize(16, 16));
}

TEST_F(DialogView, OtherCommandsChooseTheirViewAndUnknownOnesNothing)
{
    platform::applyDialogView(dialog, platform::DialogViewDetails, provider);
    EXPECT_EQ(dialog.viewMode(), QFileDialog::Detail);
    EXPECT_NE(dialog.iconProvider(), &provider);
    platform::applyDialogView(dialog, 0, provider);
    EXPECT_EQ(dialog.viewMode(), QFileDialog::Detail);
    platform::applyDialogView(dialog, platform::DialogViewList, provider);
    EXPECT_EQ(dialog.viewMode(), QFileDialog::List);
    EXPECT_EQ(list()->viewMode(), QListView::ListMode);
}

TEST_F(DialogView, PicturesBecomeThumbnailsOfThemselves)
{
    QImage red(200, 100, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dir.filePath("wagon.png")));
    QFile broken(dir.filePath("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    const QIcon thumb = provider.icon(QFileInfo(dir.filePath("wagon.png")));
    const QImage shown = thumb.pixmap(64, 64).toImage();
    EXPECT_EQ(shown.pixelColor(32, 32), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(32, 2).alpha(), 0); // aspect kept: a 2:1 picture leaves the top free

    // Anything that is not a readable picture keeps the usual icon (and does not crash).
    const QIcon usual = provider.icon(QFileInfo(dir.filePath("broken.png")));
    EXPECT_NE(usual.pixmap(64, 64).toImage().pixelColor(32, 32), QColor(Qt::red));
}

// Hands the modal widget of type T to `act` once it is up, from the event loop that runs it; the
// wait ends with `owner`.
template <typename T>
void whenModal(QObject& owner, std::function<void(T*)> act)
{
    auto* poll = new QTimer(&owner);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (auto* widget = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            poll->stop();
            act(widget);
        }
    });
    poll->start(10);
}

// The open dialogs of the program ask before they give back a name that does not exist: No keeps
// the dialog open, Yes gives the name back and creates nothing; an existing name is not asked about.
TEST(FileDialogCreatePrompt, AMissingNameIsAskedAboutFirst)
{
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
