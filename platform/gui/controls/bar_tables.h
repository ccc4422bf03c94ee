#pragma once

#include <cstddef>

#include "platform/gui/controls/popup_menu.h"
#include "platform/gui/controls/tool_bar.h"

// Windows describe their menus and tool bars as constant tables; these fill the controls from them.
namespace platform {

struct MenuItemSpec {
    const char* caption; // "-" for a separator
    const char* key;
    int parent;          // number of the parent item (items count from 1 in table order), 0 at the top
    int image;           // image-list index, or -1
};

struct ToolButtonSpec {
    const char* caption;
    const char* key;
    int image;
    const char* toolTip;
    ToolBar::ButtonStyle style;
};

// Adds the items in table order; each is enabled and visible.
void AddMenuItems(PopupMenu& menu, const MenuItemSpec* items, std::size_t count);
template <std::size_t N>
void AddMenuItems(PopupMenu& menu, const MenuItemSpec (&items)[N]) { AddMenuItems(menu, items, N); }

void AddToolButtons(ToolBar& bar, const ToolButtonSpec* buttons, std::size_t count);
template <std::size_t N>
void AddToolButtons(ToolBar& bar, const ToolButtonSpec (&buttons)[N]) { AddToolButtons(bar, buttons, N); }

} // namespace platform
