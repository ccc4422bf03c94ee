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

// Positions of the program's icons in MainImageList, by role. Three positions show help; menus
// and tool bars use the last of them, the other two are spare.
enum MainImage : int {
    kNoImage = -1,
    kImageNew = 0,
    kImageOpen = 1,
    kImageSave = 2,
    kImageGenerate = 3,
    kImageOptions = 4,
    kImageSpareHelp = 5,
    kImageXml = 6,
    kImageLocomotive = 7,
    kImageSpareHelp2 = 8,
    kImageHelp = 9,
    kImageGraphics = 10,
    kImageSound = 11,
    kImageObjectFile = 12,
    kMainImageCount = 13,
};

// The program's icons, drawn by the program itself, at their MainImage positions.
ImageList MainImageList();

} // namespace platform
