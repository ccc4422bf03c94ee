#pragma once

#include <QPoint>
#include <QString>
#include <QToolBar>

namespace platform {

class ImageList;
class PopupMenu;

// A toolbar whose buttons are addressed by index from 0 in the order added, separators included.
class ToolBar : public QToolBar {
    Q_OBJECT
public:
    enum ButtonStyle { AutoSize, AutoSizeDropDown, Separator };

    explicit ToolBar(QWidget* parent = nullptr);
    void setImageList(const ImageList* images, int imageSize = 16);
    void addButton(const QString& caption, const QString& key, int image, const QString& toolTip,
                   ButtonStyle style);
    int buttonCount() const;
    QString buttonKey(int index) const;
    QString buttonCaption(int index) const;
    // Presses a button as a click would (separators raise nothing).
    void pressButton(int index);
    // Presses a button's drop-down arrow as a click would.
    void pressDropDown(int index);
    // Screen position at which the drop-down arrow's menu opens (below the button's left edge).
    QPoint dropDownPosition(int index) const;

signals:
    void buttonClick(int index);
    void buttonDropDown(int index);

private:
    const ImageList* images_ = nullptr;
};

} // namespace platform
