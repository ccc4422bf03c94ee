#include "platform/gui/file_dialog_thumbnails.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QIconEngine>
#include <QImageReader>
#include <QListView>
#include <QPainter>

#include "platform/gui/shell.h"

namespace platform {
namespace {

constexpr int kThumbnailSize = 64;
constexpr int kLargeIconSize = 32;
constexpr int kSmallIconSize = 16;
// Object names of the widget-based QFileDialog's file list and its view buttons.
const char* const kListViewName = "listView";
const char* const kListModeButtonName = "listModeButton";

// An icon drawn from an image: unlike a pixmap an image may be made on any thread.
class ImageIconEngine : public QIconEngine {
public:
    explicit ImageIconEngine(QImage image) : image_(std::move(image)) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        const QSize size = image_.size().scaled(rect.size(), Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), size);
        target.moveCenter(rect.center());
        painter->drawImage(target, image_);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap out(size);
        out.fill(Qt::transparent);
        QPainter painter(&out);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return out;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return image_.size().scaled(size, Qt::KeepAspectRatio);
    }
    QIconEngine* clone() const override { return new ImageIconEngine(image_); }

private:
    QImage image_;
};

bool isPictureName(const QFileInfo& info)
{
    static const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    return formats.contains(info.suffix().toLower().toLatin1());
}

} // namespace

QIcon ThumbnailIconProvider::icon(const QFileInfo& info) const
{
    if (!info.isFile() || !isPictureName(info))
        return QFileIconProvider::icon(info);
    QImageReader reader(info.filePath());
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kThumbnailSize || size.height() > kThumbnailSize))
        reader.setScaledSize(size.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull())
        return QFileIconProvider::icon(info);
    return QIcon(new ImageIconEngine(image));
}

void applyDialogView(QFileDialog& dialog, int viewCommand, ThumbnailIconProvider& provider)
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
        dialog.setIconProvider(&provider);
        dialog.setViewMode(QFileDialog::List);
        asIcons(kThumbnailSize);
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
