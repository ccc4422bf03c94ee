#include "platform/gui/thumbnail_loader.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutex>
#include <QPixmap>
#include <QThreadPool>

namespace platform {
namespace {

// Enough for thousands of thumbnails; those pushed out are made again when shown again.
constexpr qsizetype kKeptBytes = qsizetype(64) << 20;

QString keyOf(const QFileInfo& file)
{
    return file.absoluteFilePath() + QLatin1Char('\n') + QString::number(file.size()) + QLatin1Char('\n') +
           QString::number(file.lastModified().toMSecsSinceEpoch());
}

} // namespace

// Where a worker hands its thumbnail over: the loader, while it lives. Locked while a worker posts
// to it and while the loader leaves, so a post never reaches a loader that is gone; posts made
// before it left go with it.
struct ThumbnailLoader::Mailbox {
    QMutex mutex;
    ThumbnailLoader* loader = nullptr;
};

ThumbnailLoader::ThumbnailLoader(int side, QObject* parent)
    : ThumbnailLoader(side, qOverload<const QString&, int>(makeThumbnail), parent)
{
}

ThumbnailLoader::ThumbnailLoader(int side, ThumbnailMaker make, QObject* parent)
    : QObject(parent), side_(side), make_(std::move(make)), made_(kKeptBytes),
      mailbox_(std::make_shared<Mailbox>())
{
    mailbox_->loader = this;
}

ThumbnailLoader::~ThumbnailLoader()
{
    QMutexLocker lock(&mailbox_->mutex);
    mailbox_->loader = nullptr;
}

std::optional<QIcon> ThumbnailLoader::thumbnail(const QFileInfo& file)
{
    const QString key = keyOf(file);
    if (const QIcon* icon = made_.object(key))
        return *icon;
    if (!wanted_.contains(key)) {
        wanted_.insert(key);
        queue_.enqueue(Request{key, file.absoluteFilePath()});
        startNext();
    }
    return std::nullopt;
}

void ThumbnailLoader::clear()
{
    queue_.clear();
    wanted_.clear();
    made_.clear();
}

bool ThumbnailLoader::busy() const
{
    return reading_ || !queue_.isEmpty();
}

void ThumbnailLoader::startNext()
{
    // One file at a time: what a thumbnail may cost is then what the window costs.
    while (!reading_ && !queue_.isEmpty()) {
        const Request next = queue_.dequeue();
        if (made_.contains(next.key))
            continue;
        reading_ = true;
        QThreadPool::globalInstance()->start([mailbox = mailbox_, next, side = side_, make = make_] {
            {
                QMutexLocker lock(&mailbox->mutex);
                if (!mailbox->loader)
                    return;
            }
            const QImage image = make(next.path, side).image;
            QMutexLocker lock(&mailbox->mutex);
            if (ThumbnailLoader* loader = mailbox->loader)
                QMetaObject::invokeMethod(
                    loader, [loader, next, image] { loader->deliver(next.key, next.path, image); },
                    Qt::QueuedConnection);
        });
    }
}

void ThumbnailLoader::deliver(const QString& key, const QString& path, const QImage& image)
{
    reading_ = false;
    wanted_.remove(key);
    made_.insert(key, new QIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image))),
                 std::max<qsizetype>(1, image.sizeInBytes()));
    emit thumbnailReady(path);
    startNext();
}

} // namespace platform
