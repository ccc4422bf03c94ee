#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <memory>

class QMenu;
class QMenuBar;
class QWidget;

namespace platform {

class ImageList;

// A menu of numbered items (from 1, in the order added). A caption "-" is a separator; a TAB in a
// caption separates the shortcut text shown at the right; "&" marks the mnemonic.
class PopupMenu : public QObject {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* owner);
    ~PopupMenu() override;

    void setImageList(const ImageList* images);
    // parent: number of the parent item, 0 for top level; image: position or -1 for none.
    // Returns the new item's number.
    int addItem(const QString& caption, const QString& key, int parent = 0, int image = -1,
                bool checked = false, bool enabled = true);
    int itemCount() const;
    // Item number of the item with this key, or 0.
    int indexForKey(const QString& key) const;
    QString caption(int item) const;
    QString key(int item) const;
    int parentOf(int item) const;
    bool isSeparator(int item) const;

    // Shows the top-level items as a popup at a screen position, marking a default item (0 none).
    void showAt(const QPoint& screenPos, int defaultItem = 0);
    // Chooses an item as a click would (separators and items with children raise nothing).
    void choose(int item);
    // Fills a menu bar: top-level items become its entries, their children the drop-down items.
    void buildMenuBar(QMenuBar* bar);

signals:
    void click(int itemNumber);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform
