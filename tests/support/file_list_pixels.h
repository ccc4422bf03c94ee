#pragma once

#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QListView>
#include <functional>

// Whether a Qt file dialog's file list, painted now, shows a pixel of the colour in the item of the
// file named `fileName` in the dialog's folder. False while the list does not hold the file.
inline bool fileListShows(QFileDialog& dialog, const QString& fileName, const std::function<bool(QRgb)>& colour)
{
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    auto* files = list ? qobject_cast<QFileSystemModel*>(list->model()) : nullptr;
    if (!files)
        return false;
    const QModelIndex item = files->index(dialog.directory().filePath(fileName));
    if (!item.isValid())
        return false;
    list->scrollTo(item);
    const QImage shown = list->viewport()->grab(list->visualRect(item)).toImage();
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (colour(shown.pixel(x, y)))
                return true;
    return false;
}
