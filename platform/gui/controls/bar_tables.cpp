#include "platform/gui/controls/bar_tables.h"

namespace platform {

void AddMenuItems(PopupMenu& menu, const MenuItemSpec* items, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        menu.addItem(QString::fromLatin1(items[i].caption), QString::fromLatin1(items[i].key), items[i].parent,
                     items[i].image, false, true);
}

void AddToolButtons(ToolBar& bar, const ToolButtonSpec* buttons, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        bar.addButton(QString::fromLatin1(buttons[i].caption), QString::fromLatin1(buttons[i].key), buttons[i].image,
                      QString::fromLatin1(buttons[i].toolTip), buttons[i].style);
}

} // namespace platform
