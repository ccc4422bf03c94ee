#include "platform/gui/file_dialog_thumbnails.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QStyledItemDelegate>

#include "platform/gui/shell.h"
#include "platform/gui/thumbnail_image.h"
#include "platform/gui/thumbnail_loader.h"

namespace platform {
namespace {

constexpr int kThumbnailSize = 64;
constexpr int kLargeIconSize = 32;
constexpr int kSmallIconSize = 16;
// Object names of the widget-based QFileDialog's file list and its view buttons.
const char* const kListViewName = "listView";
const char* const kListModeButtonName = "listModeButton";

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

} // namespace

void applyDialogView(QFileDialog& dialog, int viewCommand)
{
    applyDialogView(dialog, viewCommand, qOverload<const QString&, int>(makeThumbnail));
}

void applyDialogView(QFileDialog& dialog, int viewCommand, const ThumbnailMaker& make)
{
    auto* list = dialog.findChild<QListView*>(QString::fromLatin1(kListViewName));
    const auto asIcons = [list](int iconSize) {
        if (!list)
            return;
        list->setViewMode(QListView::IconMode);
        list->setIconSize(QSize(iconSize, iconSize));
        list->setGridSize(QSize(iconSize * 2, iconSize + 2 * QFontMetrics(list->font()).height()));
        list->setWordWrap(true);
    };
    switch (viewCommand) {
    case DialogViewThumbnails:
        dialog.setViewMode(QFileDialog::List);
        asIcons(kThumbnailSize);
        if (list) {
            auto* thumbnails = new ThumbnailDelegate(list, make);
            list->setItemDelegate(thumbnails);
            // Another folder: the files queued so far are no longer shown.
            QObject::connect(&dialog, &QFileDialog::directoryEntered, thumbnails,
                             [thumbnails] { thumbnails->loader().clear(); });
        }
        break;
    case DialogViewIcons:
    case DialogViewTiles:
        dialog.setViewMode(QFileDialog::List);
        asIcons(kLargeIconSize);
        break;
    case DialogViewList: dialog.setViewMode(QFileDialog::List); return;
    case DialogViewDetails: dialog.setViewMode(QFileDialog::Detail); return;
    default: return;
    }
    if (!list)
        return;
    // The dialog's list button means a plain list again: leave the large view for good.
    if (auto* listButton = dialog.findChild<QAbstractButton*>(QString::fromLatin1(kListModeButtonName))) {
        QObject::connect(listButton, &QAbstractButton::clicked, list, [list] {
            list->setViewMode(QListView::ListMode);
            list->setIconSize(QSize(kSmallIconSize, kSmallIconSize));
            list->setGridSize(QSize());
            list->setWordWrap(false);
        });
    }
}

} // namespace platform
