/*
 * Keeps a flat, numbered list of menu items, each naming its parent by number, and turns it into
 * real Qt menus on demand. showAt builds a fresh QMenu from the list for each popup, and
 * buildMenuBar fills a QMenuBar the same way; both go through fillMenu, which makes submenus for
 * items that have children and actions for the rest. Every action routes back through choose,
 * which drops items that cannot be chosen and emits click with the item's number. Items added
 * after a menu is built show only in the next build.
 */
#include "platform/gui/controls/popup_menu.h"

#include <QAction>
#include <QFont>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>
#include <type_traits>

#include "platform/gui/controls/image_list.h"

namespace platform {
namespace {

const QString kSeparatorCaption = QStringLiteral("-");

struct MenuItem {
    QString caption;
    QString key;
    int parent = 0;
    int image = -1;
    bool checked = false;
    bool enabled = true;
};

} // namespace

struct PopupMenu::Impl {
    QPointer<QWidget> owner;
    const ImageList* images = nullptr;
    QList<MenuItem> items; // item n is items[n - 1]
    QPointer<QMenu> popup;

    // Item numbers start at 1, so 0 and anything past the count are out of range.
    bool valid(int item) const { return item >= 1 && item <= items.size(); }
    const MenuItem& at(int item) const { return items[item - 1]; }

    // An item counts as a parent as soon as any item names it, separators included; such an item
    // becomes a submenu and cannot be chosen.
    bool hasChildren(int item) const
    {
        for (const MenuItem& m : items)
            if (m.parent == item)
                return true;
        return false;
    }
};

PopupMenu::PopupMenu(QWidget* owner) : QObject(owner), d(std::make_unique<Impl>())
{
    d->owner = owner;
}

PopupMenu::~PopupMenu()
{
    delete d->popup;
}

void PopupMenu::setImageList(const ImageList* images)
{
    d->images = images;
}

int PopupMenu::addItem(const QString& caption, const QString& key, int parent, int image, bool checked,
                       bool enabled)
{
    // A parent that does not exist yet would leave the item unreachable; it goes to the top level.
    if (!d->valid(parent))
        parent = 0;
    // The parent was checked before the append, so it is always lower than the new item's number;
    // parent links therefore cannot form a loop, which keeps fillMenu's recursion finite. Example:
    // after adding File as item 1, addItem("Open", "open", 1) returns 2 and File becomes a
    // submenu.
    d->items.append({caption, key, parent, image, checked, enabled});
    return itemCount();
}

int PopupMenu::itemCount() const
{
    return static_cast<int>(d->items.size());
}

int PopupMenu::indexForKey(const QString& key) const
{
    // Linear search; with duplicate keys the lowest number wins.
    for (int i = 0; i < d->items.size(); ++i)
        if (d->items[i].key == key)
            return i + 1;
    return 0;
}

QString PopupMenu::caption(int item) const
{
    return d->valid(item) ? d->at(item).caption : QString();
}

QString PopupMenu::key(int item) const
{
    return d->valid(item) ? d->at(item).key : QString();
}

int PopupMenu::parentOf(int item) const
{
    return d->valid(item) ? d->at(item).parent : 0;
}

bool PopupMenu::isSeparator(int item) const
{
    return d->valid(item) && d->at(item).caption == kSeparatorCaption;
}

namespace {

// Adds the children of `parent` (0: the top level) to a menu, with submenus for items that have
// children of their own. Captions keep their TAB: QMenu shows the text after it as the shortcut.
template <typename AddTo>
void fillMenu(PopupMenu* menu, const QList<MenuItem>& items, const ImageList* images, int parent,
              AddTo* target, int defaultItem);

QAction* makeAction(PopupMenu* menu, const MenuItem& m, int number, const ImageList* images, QObject* parent)
{
    // Only a checked item is made checkable, so an unchecked item never shows a check mark. The
    // lambda keeps the item's number rather than its place in a menu, so click reports the number
    // addItem returned.
    auto* action = new QAction(m.caption, parent);
    if (images)
        action->setIcon(images->icon(m.image));
    if (m.checked) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    action->setEnabled(m.enabled);
    QObject::connect(action, &QAction::triggered, menu, [menu, number] { menu->choose(number); });
    return action;
}

template <typename AddTo>
void fillMenu(PopupMenu* menu, const QList<MenuItem>& items, const ImageList* images, int parent,
              AddTo* target, int defaultItem)
{
    for (int i = 0; i < items.size(); ++i) {
        const MenuItem& m = items[i];
        const int number = i + 1;
        if (m.parent != parent)
            continue;
        if (m.caption == kSeparatorCaption) {
            target->addSeparator();
            continue;
        }
        bool hasChildren = false;
        for (const MenuItem& c : items)
            hasChildren = hasChildren || c.parent == number;
        if (hasChildren) {
            QMenu* sub = target->addMenu(m.caption);
            if (images)
                sub->setIcon(images->icon(m.image));
            sub->setEnabled(m.enabled);
            // Submenus are built with default 0, so only a top-level item can be marked as the
            // default.
            fillMenu(menu, items, images, number, sub, 0);
            continue;
        }
        QAction* action = makeAction(menu, m, number, images, target);
        if (number == defaultItem) {
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
            // QMenuBar has no default action, so in a bar the default item only gets the bold
            // font.
            if constexpr (std::is_same_v<AddTo, QMenu>)
                target->setDefaultAction(action);
        }
        target->addAction(action);
    }
}

} // namespace

void PopupMenu::showAt(const QPoint& screenPos, int defaultItem)
{
    // Later, not now: this may run from a handler of the previous popup's own click.
    if (d->popup)
        d->popup->deleteLater();
    // A new menu for each call, parented to the owner, so its contents match the list as it is
    // now; the QPointer turns null if the owner deletes the menu first, and deleting a null
    // pointer in the destructor does nothing.
    d->popup = new QMenu(d->owner);
    fillMenu(this, d->items, d->images, 0, d->popup.data(), defaultItem);
    d->popup->popup(screenPos);
}

void PopupMenu::choose(int item)
{
    // Repeats what fillMenu already filters out, because choose can also be called directly, as a
    // click would be.
    if (!d->valid(item) || isSeparator(item) || d->hasChildren(item) || !d->at(item).enabled)
        return;
    emit click(item);
}

void PopupMenu::buildMenuBar(QMenuBar* bar)
{
    if (!bar)
        return;
    // Cleared first, so building twice does not duplicate entries; top-level items without
    // children become plain actions on the bar itself.
    bar->clear();
    fillMenu(this, d->items, d->images, 0, bar, 0);
}

} // namespace platform
