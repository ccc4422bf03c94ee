#include <QAbstractButton>
#include <QFileDialog>
#include <QImage>
#include <QListView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

} // namespace
