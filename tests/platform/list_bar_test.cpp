#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "platform/gui/controls/image_list.h"
#include "platform/gui/controls/list_bar.h"

namespace {

using platform::ListBar;

// The bar as the Graphics page fills it: four sprite-set items.
struct SpriteBar : ::testing::Test {
    platform::ImageList images = platform::MainImageList();
    ListBar bar;
    void SetUp() override
    {
        bar.setImageList(&images);
        for (int i = 1; i <= 4; ++i)
            bar.addItem(QStringLiteral("sprite%1").arg(i), QStringLiteral("Sprite %1").arg(i), 10);
    }
    QToolButton* button(int item) { return bar.findChildren<QToolButton*>().at(item - 1); }
};

TEST_F(SpriteBar, NumbersItemsFromOneInTheOrderAdded)
{
    ASSERT_EQ(bar.itemCount(), 4);
    EXPECT_EQ(bar.itemKey(1), "sprite1");
    EXPECT_EQ(bar.itemCaption(4), "Sprite 4");
    EXPECT_EQ(bar.itemKey(0), "");
    EXPECT_EQ(bar.itemKey(5), "");
    EXPECT_EQ(bar.selectedItem(), 0);
    EXPECT_TRUE(bar.itemOn("sprite3"));
}

TEST_F(SpriteBar, SelectionFromCodeRaisesBothNotificationsAndDeselectsTheOthers)
{
    QSignalSpy clicks(&bar, &ListBar::itemClick);
    QSignalSpy selects(&bar, &ListBar::itemSelect);
    bar.setItemSelected("sprite1", true);
    bar.setItemSelected("sprite3", true);
    ASSERT_EQ(clicks.count(), 2);
    ASSERT_EQ(selects.count(), 2);
    EXPECT_EQ(clicks.at(1).at(0).toInt(), 3);
    EXPECT_EQ(selects.at(1).at(0).toInt(), 3);
    EXPECT_FALSE(bar.itemSelected("sprite1"));
    EXPECT_TRUE(bar.itemSelected("sprite3"));
    EXPECT_EQ(bar.selectedItem(), 3);

    // Deselecting is silent; unknown keys change nothing.
    bar.setItemSelected("sprite3", false);
    bar.setItemSelected("nosuch", true);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(bar.selectedItem(), 0);
}

TEST_F(SpriteBar, ClicksSelectItemsThatAreOnOnly)
{
    bar.show();
    QSignalSpy clicks(&bar, &ListBar::itemClick);
    QTest::mouseClick(button(2), Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 2);
    EXPECT_TRUE(bar.itemSelected("sprite2"));
    EXPECT_TRUE(button(2)->isChecked());
    // A second click on the selected item keeps it selected and notifies again.
    QTest::mouseClick(button(2), Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_TRUE(button(2)->isChecked());

    bar.setItemOn("sprite4", false);
    EXPECT_FALSE(bar.itemOn("sprite4"));
    EXPECT_FALSE(button(4)->isVisible());
    bar.clickItem(4);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(bar.selectedItem(), 2);

    bar.setItemOn("sprite4", true);
    EXPECT_TRUE(button(4)->isVisible());
    bar.clickItem(4);
    EXPECT_EQ(bar.selectedItem(), 4);
    EXPECT_FALSE(button(2)->isChecked());
}

TEST_F(SpriteBar, AHandlerMaySelectAnotherItemWhileNotified)
{
    // Count-field reactions select an item in reply to a notification; the bar ends consistent.
    int shown = 0;
    QObject::connect(&bar, &ListBar::itemClick, &bar, [this, &shown](int item) {
        shown = item;
        if (item == 4)
            bar.setItemSelected("sprite1", true);
    });
    QObject::connect(&bar, &ListBar::itemSelect, &bar, [&shown](int item) { shown = item; });
    bar.setItemSelected("sprite4", true);
    EXPECT_EQ(bar.selectedItem(), 1);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(bar.itemSelected("sprite4"));
}

} // namespace
