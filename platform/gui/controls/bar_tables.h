#pragma once

#include <cstddef>

#include "platform/gui/controls/popup_menu.h"
#include "platform/gui/controls/status_bar.h"
#include "platform/gui/controls/tool_bar.h"

class QWidget;

// Windows describe their menus, tool bars and status panels as constant tables; these fill the
// controls from them. The program's windows lay out their rebars alike too.
namespace platform {

class ReBar;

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

struct StatusPanelSpec {
    const char* key;
    StatusBar::PanelKind kind;
    const char* text;
    int image;    // image-list index, or -1
    int minWidth; // pixels
};

// Adds the items in table order; each is enabled and visible.
void AddMenuItems(PopupMenu& menu, const MenuItemSpec* items, std::size_t count);
template <std::size_t N>
void AddMenuItems(PopupMenu& menu, const MenuItemSpec (&items)[N]) { AddMenuItems(menu, items, N); }

void AddToolButtons(ToolBar& bar, const ToolButtonSpec* buttons, std::size_t count);
template <std::size_t N>
void AddToolButtons(ToolBar& bar, const ToolButtonSpec (&buttons)[N]) { AddToolButtons(bar, buttons, N); }

void AddStatusPanels(StatusBar& bar, const StatusPanelSpec* panels, std::size_t count);
template <std::size_t N>
void AddStatusPanels(StatusBar& bar, const StatusPanelSpec (&panels)[N]) { AddStatusPanels(bar, panels, N); }

// The menu bar on the band "MenuBar" and the tool bar on the band "Toolbar2" below it, each at least
// as high as a row of the program's bars.
void AddMenuAndToolBands(ReBar& rebar, QWidget* menuBar, QWidget* toolBar);

} // namespace platform
