#pragma once

#include <QFileIconProvider>

class QFileDialog;

namespace platform {

// Icons for a file list that show pictures as small thumbnails of themselves and every other file
// with its usual icon. Safe to call from the file system model's worker thread.
class ThumbnailIconProvider : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override;
    using QFileIconProvider::icon;
};

// Switches a Qt file dialog's file list to the view of a dialog view command (thumbnails, icons,
// list or details), once; the dialog's own view buttons switch it back as the user likes. The
// provider is the dialog's icon provider for thumbnails and must outlive it.
void applyDialogView(QFileDialog& dialog, int viewCommand, ThumbnailIconProvider& provider);

} // namespace platform
