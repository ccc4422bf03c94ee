#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/gui/controls/image_list.h"
#include "platform/gui/controls/popup_menu.h"

namespace {

using platform::PopupMenu;

// A two-level menu shaped like the main window's: File with New, a separator, Exit; Help/About.
struct MainMenu : ::testing::Test {
    platform::ImageList images = platform::MainImageList();
    QWidget owner;
    PopupMenu menu{&owner};
    void SetUp() override
    {
        menu.setImageList(&images);
        menu.addItem("&File", "mnuFileTOP");                      // 1
        menu.addItem("New\tCtrl+N", "mnuFileNew", 1, 0);          // 2
        menu.addItem("-", "mnuFile(0)", 1);                       // 3
        menu.addItem("Exit\tAlt+F4", "mnuFileExit", 1);           // 4
        menu.addItem("&Help", "mnuHelpTOP");                      // 5
        menu.addItem("About...", "mnuHelpAbout", 5, 9);           // 6
    }
};

QAction* actionNamed(const QList<QAction*>& actions, const QString& text)
{
    for (QAction* a : actions)
        if (a->text() == text)
            return a;
    return nullptr;
}

TEST_F(MainMenu, NumbersKeysAndSeparators)
{
    EXPECT_EQ(menu.itemCount(), 6);
    EXPECT_EQ(menu.indexForKey("mnuFileExit"), 4);
    EXPECT_EQ(menu.indexForKey("nosuch"), 0);
    EXPECT_EQ(menu.caption(2), "New\tCtrl+N");
    EXPECT_EQ(menu.key(6), "mnuHelpAbout");
    EXPECT_EQ(menu.parentOf(6), 5);
    EXPECT_EQ(menu.parentOf(1), 0);
    EXPECT_TRUE(menu.isSeparator(3));
    EXPECT_FALSE(menu.isSeparator(2));
    EXPECT_EQ(menu.caption(7), "");
}

TEST_F(MainMenu, ChoosingRaisesClickForLeafItemsOnly)
{
    QSignalSpy clicks(&menu, &PopupMenu::click);
    for (int item : {0, 1, 3, 5, 7, 2, 6})
        menu.choose(item);
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 2);
    EXPECT_EQ(clicks.at(1).at(0).toInt(), 6);

    const int disabled = menu.addItem("Later", "mnuLater", 5, -1, false, false);
    menu.choose(disabled);
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(MainMenu, MenuBarEntriesRaiseTheMenusClick)
{
    QMenuBar bar;
    menu.buildMenuBar(&bar);
    const QList<QAction*> top = bar.actions();
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[0]->text(), "&File");
    ASSERT_NE(top[0]->menu(), nullptr);
    const QList<QAction*> file = top[0]->menu()->actions();
    ASSERT_EQ(file.size(), 3);
    EXPECT_TRUE(file[1]->isSeparator());
    EXPECT_FALSE(file[0]->icon().isNull());
    EXPECT_TRUE(file[2]->icon().isNull());

    QSignalSpy clicks(&menu, &PopupMenu::click);
    file[2]->trigger();
    actionNamed(top[1]->menu()->actions(), "About...")->trigger();
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 4);
    EXPECT_EQ(clicks.at(1).at(0).toInt(), 6);

    // Building again replaces the entries rather than adding to them.
    menu.buildMenuBar(&bar);
    EXPECT_EQ(bar.actions().size(), 2);
}

TEST(PopupMenu, ShowsTopLevelItemsWithTheDefaultItemBold)
{
    QWidget owner;
    PopupMenu save(&owner);
    save.addItem("Save Definition As...", "mnuSaveDefinitionAs", 0, 2);
    save.addItem("-", "mnuSave(0)");
    save.addItem("Save XML As...", "mnuSaveXMLAs", 0, 6);
    save.addItem("Save DAT As...", "mnuSaveDATAs", 0, 12);

    save.showAt(QPoint(10, 10), save.indexForKey("mnuSaveDefinitionAs"));
    const QList<QMenu*> shown = owner.findChildren<QMenu*>();
    ASSERT_EQ(shown.size(), 1);
    const QList<QAction*> items = shown[0]->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_TRUE(items[0]->font().bold());
    EXPECT_EQ(shown[0]->defaultAction(), items[0]);
    EXPECT_FALSE(items[2]->font().bold());
    EXPECT_TRUE(items[1]->isSeparator());

    QSignalSpy clicks(&save, &PopupMenu::click);
    items[3]->trigger();
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 4);

    // Showing again, even from a handler of the popup's own click, builds a new popup, now
    // without a default item; the old one goes once control is back in the event loop.
    QObject::connect(&save, &PopupMenu::click, &save, [&save] { save.showAt(QPoint(20, 20)); });
    items[2]->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(owner.findChildren<QMenu*>().size(), 1);
    EXPECT_EQ(owner.findChildren<QMenu*>()[0]->defaultAction(), nullptr);
}

} // namespace
