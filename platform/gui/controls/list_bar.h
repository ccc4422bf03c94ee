#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace platform {

class ImageList;

// A vertical bar of large items numbered from 1 in the order added. Each item has an on/off state
// (an item switched off is hidden) and a selected state, both addressed by key. Selecting an
// item, by a click or from code, raises itemClick and itemSelect with its number.
class ListBar : public QWidget {
    Q_OBJECT
public:
    explicit ListBar(QWidget* parent = nullptr);
    ~ListBar() override;
    void setImageList(const ImageList* images);
    void addItem(const QString& key, const QString& caption, int image);
    int itemCount() const;
    QString itemKey(int item) const;
    QString itemCaption(int item) const;

    void setItemOn(const QString& key, bool on);
    bool itemOn(const QString& key) const;
    // Selecting an item deselects the others and raises the notifications; deselecting raises none.
    void setItemSelected(const QString& key, bool selected);
    bool itemSelected(const QString& key) const;
    // Number of the selected item, 0 when none.
    int selectedItem() const;
    // Clicks an item as the user would (items switched off ignore it).
    void clickItem(int item);

signals:
    void itemClick(int item);
    void itemSelect(int item);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    void select(int item);
};

} // namespace platform
