#include "platform/gui/file_dialog_thumbnails.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QStyledItemDelegate>
#include <QToolButton>

#include "platform/gui/shell.h"
#include "platform/gui/thumbnail_image.h"
#include "platform/gui/thumbnail_loader.h"

namespace platform {
namespace {

constexpr int kThumbnailSize = 64;
constexpr int kLargeIconSize = 32;
constexpr int kSmallIconSize = 16;
// Object names of the widget-based QFileDialog's file list and its view buttons, and of the button
// added beside them.
const char* const kListViewName = "listView";
const char* const kListModeButtonName = "listModeButton";
const char* const kDetailModeButtonName = "detailModeButton";
const char* const kThumbnailModeButtonName = "thumbnailModeButton";
// The view the dialog opened with, kept on the dialog.
const char* const kUsersViewProperty = "plinthworkUsersView";

// Paints a picture file's thumbnail instead of its icon while the list shows large icons. Qt's file
// model asks its icon provider on the GUI thread, for every file it lists, so thumbnails are not
// made there: the loader makes them on its worker and the list is repainted as each one arrives.
class ThumbnailDelegate final : public QStyledItemDelegate {
public:
    ThumbnailDelegate(QListView* list, const ThumbnailMaker& make)
        : QStyledItemDelegate(list), loader_(new ThumbnailLoader(kThumbnailSize, make, this))
    {
        connect(loader_, &ThumbnailLoader::thumbnailReady, list->viewport(), qOverload<>(&QWidget::update));
    }
    ThumbnailLoader& loader() { return *loader_; }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto* list = qobject_cast<const QListView*>(option->widget);
        const auto* files = qobject_cast<const QFileSystemModel*>(index.model());
        if (!list || list->viewMode() != QListView::IconMode || !files || index.column() != 0)
            return;
        // The model's own record of the file: asking it touches no disk.
        const QFileInfo file = files->fileInfo(index);
        if (!file.isFile() || pictureFormatOfName(file.fileName()).isEmpty())
            return;
        const std::optional<QIcon> thumbnail = loader_->thumbnail(file);
        if (thumbnail && !thumbnail->isNull())
            option->icon = *thumbnail;
    }

private:
    ThumbnailLoader* loader_;
};

void showLargeIcons(QListView& list, int iconSize)
{
    list.setViewMode(QListView::IconMode);
    list.setIconSize(QSize(iconSize, iconSize));
    list.setGridSize(QSize(iconSize * 2, iconSize + 2 * QFontMetrics(list.font()).height()));
    list.setWordWrap(true);
}

void showSmallIcons(QListView& list)
{
    list.setViewMode(QListView::ListMode);
    list.setIconSize(QSize(kSmallIconSize, kSmallIconSize));
    list.setGridSize(QSize());
    list.setWordWrap(false);
}

// Qt's dialog has a button for its list and one for its details: a third beside them shows the
// thumbnails again. Each button shows pressed while its view is shown.
void addThumbnailButton(QFileDialog& dialog, QListView& list, QAbstractButton& listButton)
{
    auto* detailButton = dialog.findChild<QAbstractButton*>(QString::fromLatin1(kDetailModeButtonName));
    if (!detailButton)
        return;
    QBoxLayout* row = nullptr;
    const QList<QBoxLayout*> rows = dialog.findChildren<QBoxLayout*>();
    for (QBoxLayout* candidate : rows)
        if (candidate->indexOf(detailButton) >= 0)
            row = candidate;
    if (!row)
        return;
    auto* thumbnailButton = new QToolButton(&dialog);
    thumbnailButton->setObjectName(QString::fromLatin1(kThumbnailModeButtonName));
    thumbnailButton->setIcon(dialog.style()->standardIcon(QStyle::SP_FileDialogContentsView, nullptr, &dialog));
    thumbnailButton->setAutoRaise(true);
    const QString name = QCoreApplication::translate("platform::FileDialogView", "Thumbnail View");
    thumbnailButton->setToolTip(name);
    thumbnailButton->setAccessibleName(name);
    row->insertWidget(row->indexOf(detailButton) + 1, thumbnailButton);

    const auto showPressed = [&dialog, &list, &listButton, detailButton, thumbnailButton] {
        const bool asList = dialog.viewMode() == QFileDialog::List;
        const bool asThumbnails = asList && list.viewMode() == QListView::IconMode;
        thumbnailButton->setDown(asThumbnails);
        listButton.setDown(asList && !asThumbnails);
        detailButton->setDown(!asList);
    };
    QObject::connect(thumbnailButton, &QAbstractButton::clicked, &list, [&dialog, &list, showPressed] {
        dialog.setViewMode(QFileDialog::List);
        showLargeIcons(list, kThumbnailSize);
        showPressed();
    });
    // After the dialog's own handlers, which press only their own button.
    QObject::connect(&listButton, &QAbstractButton::clicked, &list, showPressed);
    QObject::connect(detailButton, &QAbstractButton::clicked, &list, showPressed);
    showPressed();
}

} // namespace

void applyDialogView(QFileDialog& dialog, int viewCommand)
{
    applyDialogView(dialog, viewCommand, qOverload<const QString&, int>(makeThumbnail));
}

void applyDialogView(QFileDialog& dialog, int viewCommand, const ThumbnailMaker& make)
{
    auto* list = dialog.findChild<QListView*>(QString::fromLatin1(kListViewName));
    auto* listButton = dialog.findChild<QAbstractButton*>(QString::fromLatin1(kListModeButtonName));
    int largeIcons = 0;
    switch (viewCommand) {
    case DialogViewThumbnails: largeIcons = kThumbnailSize; break;
    case DialogViewIcons:
    case DialogViewTiles: largeIcons = kLargeIconSize; break;
    case DialogViewList:
    case DialogViewDetails: break;
    default: return;
    }
    // Qt's dialog keeps its view in the settings that every file dialog of the user's opens with, as
    // the view the user chose last. This dialog's view is its own: the view it opened with goes back
    // before the dialog, closed, writes its view there.
    if (!dialog.property(kUsersViewProperty).isValid()) {
        dialog.setProperty(kUsersViewProperty, int(dialog.viewMode()));
        QObject::connect(&dialog, &QDialog::finished, &dialog, [&dialog] {
            dialog.setViewMode(QFileDialog::ViewMode(dialog.property(kUsersViewProperty).toInt()));
        });
    }
    dialog.setViewMode(viewCommand == DialogViewDetails ? QFileDialog::Detail : QFileDialog::List);
    if (!largeIcons || !list)
        return;
    showLargeIcons(*list, largeIcons);
    if (viewCommand == DialogViewThumbnails) {
        auto* thumbnails = new ThumbnailDelegate(list, make);
        list->setItemDelegate(thumbnails);
        // Another folder: the files queued so far are no longer shown.
        QObject::connect(&dialog, &QFileDialog::directoryEntered, thumbnails,
                         [thumbnails] { thumbnails->loader().clear(); });
    }
    if (!listButton)
        return;
    // The dialog's list button means a plain list again: leave the large view.
    QObject::connect(listButton, &QAbstractButton::clicked, list, [list] { showSmallIcons(*list); });
    if (viewCommand == DialogViewThumbnails)
        addThumbnailButton(dialog, *list, *listButton);
}

} // namespace platform
