/*
 * Builds the bar as a column of checkable tool buttons, one per item. Impl keeps each button
 * together with its item's key, caption, image and on and selected flags. Key lookups go through
 * numberOf, which turns a key into the 1-based item number, or 0 when there is none. Every path
 * that selects an item ends in select, which sets the flags and check marks of all items and then
 * emits the notifications. The buttons' check states always follow the selected flags, never the
 * other way round.
 */
#include "platform/gui/controls/list_bar.h"

#include <QList>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/gui/controls/image_list.h"

namespace platform {
namespace {

constexpr int kItemIconSize = 32;

} // namespace

struct ListBar::Impl {
    struct Item {
        QString key;
        QString caption;
        int image = -1;
        bool on = true;
        bool selected = false;
        QToolButton* button = nullptr;
    };
    const ImageList* images = nullptr;
    QList<Item> items; // item n is items[n - 1]
    QVBoxLayout* column = nullptr;

    // A linear search; with duplicate keys the first match wins.
    int numberOf(const QString& key) const
    {
        for (int i = 0; i < items.size(); ++i)
            if (items[i].key == key)
                return i + 1;
        return 0;
    }
    // Item numbers count from 1, so 0 and negative numbers are out of range.
    bool valid(int item) const { return item >= 1 && item <= items.size(); }
};

ListBar::ListBar(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>())
{
    d->column = new QVBoxLayout(this);
    d->column->setContentsMargins(2, 2, 2, 2);
    d->column->setSpacing(2);
    // The stretch keeps the items packed at the top of the column.
    d->column->addStretch(1);
    setBackgroundRole(QPalette::Mid);
    setAutoFillBackground(true);
}

ListBar::~ListBar() = default;

void ListBar::setImageList(const ImageList* images)
{
    d->images = images;
    // Existing buttons take their icons again from their stored positions, so the list can be set
    // before or after the items are added.
    for (const Impl::Item& item : d->items)
        item.button->setIcon(images ? images->icon(item.image) : QIcon());
}

void ListBar::addItem(const QString& key, const QString& caption, int image)
{
    auto* button = new QToolButton(this);
    button->setText(caption);
    button->setIcon(d->images ? d->images->icon(image) : QIcon());
    button->setIconSize(QSize(kItemIconSize, kItemIconSize));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setCheckable(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The stretch stays last, below the items.
    d->column->insertWidget(d->column->count() - 1, button);
    d->items.append({key, caption, image, true, false, button});
    // The number is captured when the item is created; it stays correct because items are only
    // ever appended here.
    const int number = itemCount();
    connect(button, &QToolButton::clicked, this, [this, number, button] {
        // The button's own check state follows the bar's selection, not the click.
        button->setChecked(d->items[number - 1].selected);
        clickItem(number);
    });
}

int ListBar::itemCount() const
{
    return static_cast<int>(d->items.size());
}

QString ListBar::itemKey(int item) const
{
    return d->valid(item) ? d->items[item - 1].key : QString();
}

QString ListBar::itemCaption(int item) const
{
    return d->valid(item) ? d->items[item - 1].caption : QString();
}

void ListBar::setItemOn(const QString& key, bool on)
{
    const int number = d->numberOf(key);
    if (!number)
        return;
    Impl::Item& item = d->items[number - 1];
    item.on = on;
    // Switching an item off hides its button but leaves its selected flag unchanged.
    item.button->setVisible(on);
}

bool ListBar::itemOn(const QString& key) const
{
    const int number = d->numberOf(key);
    return number && d->items[number - 1].on;
}

void ListBar::setItemSelected(const QString& key, bool selected)
{
    const int number = d->numberOf(key);
    if (!number)
        return;
    if (selected) {
        select(number);
        return;
    }
    Impl::Item& item = d->items[number - 1];
    // This touches only the named item and emits nothing, so the bar can end up with no item
    // selected.
    item.selected = false;
    item.button->setChecked(false);
}

bool ListBar::itemSelected(const QString& key) const
{
    const int number = d->numberOf(key);
    return number && d->items[number - 1].selected;
}

int ListBar::selectedItem() const
{
    for (int i = 0; i < d->items.size(); ++i)
        if (d->items[i].selected)
            return i + 1;
    return 0;
}

void ListBar::clickItem(int item)
{
    // Out-of-range numbers and items that are switched off are ignored, with no notification.
    if (!d->valid(item) || !d->items[item - 1].on)
        return;
    select(item);
}

void ListBar::select(int item)
{
    for (int i = 0; i < d->items.size(); ++i) {
        // For example, selecting item 2 of 3 sets the flags to false, true, false, and the check
        // marks to match.
        d->items[i].selected = (i + 1 == item);
        d->items[i].button->setChecked(d->items[i].selected);
    }
    emit itemClick(item);
    // A handler of the first notification may have selected another item; announcing the old one
    // now would leave whatever follows the bar showing the wrong item.
    if (selectedItem() == item)
        emit itemSelect(item);
}

} // namespace platform
