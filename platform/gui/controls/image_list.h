#pragma once

#include <QIcon>
#include <QList>
#include <QString>

// 16 x 16 icons addressed by position from 0 (and optionally by key); the other controls are given
// an image list and name icons by position.
namespace platform {

class ImageList {
public:
    void add(const QIcon& icon, const QString& key = QString());
    int count() const { return static_cast<int>(icons_.size()); }
    // The icon at a position; a null icon for a position outside the list (-1 means none).
    QIcon icon(int position) const;
    int positionOf(const QString& key) const;

private:
    QList<QIcon> icons_;
    QList<QString> keys_;
};

// The main window's 13 icons, drawn by the program itself, in their fixed roles:
// 0 new, 1 open, 2 save, 3 generate, 4 options, 5 help, 6 XML, 7 locomotive, 8 help, 9 help,
// 10 graphics, 11 sound, 12 object file.
ImageList MainImageList();

} // namespace platform
