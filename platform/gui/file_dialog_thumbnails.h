#pragma once

#include "platform/gui/thumbnail_loader.h"

class QFileDialog;

namespace platform {

// Switches a Qt file dialog's file list to the view of a dialog view command (thumbnails, icons,
// list or details), once; the dialog's own view buttons switch it back as the user likes.
// Thumbnails are made off the GUI thread while the dialog lives: its list shows each file's usual
// icon at once and its thumbnail once made; files that are not pictures, or pictures too costly to
// read, keep the usual icon. The thumbnail view is the dialog's own: a button beside the list and
// detail buttons brings it back, and the dialog, once closed, leaves the user's file dialogs the
// view it opened with.
void applyDialogView(QFileDialog& dialog, int viewCommand);
// The same with the thumbnails made another way.
void applyDialogView(QFileDialog& dialog, int viewCommand, const ThumbnailMaker& make);

} // namespace platform
