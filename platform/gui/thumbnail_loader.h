#pragma once

#include <QCache>
#include <QIcon>
#include <QObject>
#include <QQueue>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/gui/thumbnail_image.h"

class QFileInfo;

namespace platform {

// How a loader makes one file's thumbnail on its worker: makeThumbnail, unless another way is handed
// in (a test's, which watches or holds the worker).
using ThumbnailMaker = std::function<Thumbnail(const QString& path, int side)>;

// Thumbnails of picture files for a window that shows them: asked for on the GUI thread, made one
// file at a time on a worker thread, and kept while the loader lives. The window shows something
// else until a file's thumbnail is ready and then hears of it. A loader that goes away while a file
// is being read leaves the worker to finish that file alone and drops what it made.
class ThumbnailLoader final : public QObject {
    Q_OBJECT
public:
    explicit ThumbnailLoader(int side, QObject* parent = nullptr);
    ThumbnailLoader(int side, ThumbnailMaker make, QObject* parent = nullptr);
    ~ThumbnailLoader() override;

    // The file's thumbnail once it is made (a null icon when the file has none). Until then nothing,
    // and the file is queued, once. A file that changes is a new file.
    std::optional<QIcon> thumbnail(const QFileInfo& file);
    // Forgets the files still queued and the thumbnails made so far (the window shows other files).
    void clear();
    // Whether files are queued or being read.
    bool busy() const;

signals:
    void thumbnailReady(const QString& path);

private:
    struct Request {
        QString key;
        QString path;
    };
    struct Mailbox;

    void startNext();
    void deliver(const QString& key, const QString& path, const QImage& image);

    const int side_;
    const ThumbnailMaker make_;
    QCache<QString, QIcon> made_;
    QSet<QString> wanted_; // queued or being read
    QQueue<Request> queue_;
    bool reading_ = false;
    std::shared_ptr<Mailbox> mailbox_;
};

} // namespace platform
