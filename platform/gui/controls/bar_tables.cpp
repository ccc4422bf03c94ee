/*
 * Turns the constant tables that describe menus, tool bars and status panels into calls on the
 * controls, one call per row in table order, converting each C string with QString::fromLatin1.
 * The rebar helper adds the two standard bands and gives the child of each the same minimum
 * height.
 */
#include "platform/gui/controls/bar_tables.h"

#include "platform/gui/controls/rebar.h"

namespace platform {
namespace {
// Minimum child height in pixels for both bands that AddMenuAndToolBands adds.
constexpr int kBandChildMinHeight = 24;
} // namespace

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

void AddStatusPanels(StatusBar& bar, const StatusPanelSpec* panels, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        bar.addPanel(QString::fromLatin1(panels[i].key), panels[i].kind, QString::fromLatin1(panels[i].text),
                     panels[i].image, panels[i].minWidth);
}

void AddMenuAndToolBands(ReBar& rebar, QWidget* menuBar, QWidget* toolBar)
{
    rebar.addBand(QStringLiteral("MenuBar"), menuBar, true);
    // This applies to the band just added, so it must follow each addBand call and come before the
    // next one.
    rebar.setLastBandChildMinHeight(kBandChildMinHeight);
    rebar.addBand(QStringLiteral("Toolbar2"), toolBar, true);
    rebar.setLastBandChildMinHeight(kBandChildMinHeight);
}

} // namespace platform
