#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "platform/gui/controls/drop_down_button.h"
#include "platform/gui/controls/image_list.h"
#include "platform/gui/controls/rebar.h"
#include "platform/gui/controls/tool_bar.h"

namespace {

using platform::ToolBar;

// The first buttons of the main toolbar: New, Open, Save with its arrow, a separator, Generate.
struct MainToolBar : ::testing::Test {
    platform::ImageList images = platform::MainImageList();
    ToolBar bar;
    void SetUp() override
    {
        bar.setImageList(&images, 16);
        bar.addButton("New", "new", 0, "New", ToolBar::AutoSize);
        bar.addButton("Open", "open", 1, "Open", ToolBar::AutoSize);
        bar.addButton("Save", "save", 2, "Save", ToolBar::AutoSizeDropDown);
        bar.addButton("", "", -1, "", ToolBar::Separator);
        bar.addButton("Generate XML", "generate", 3, "Generate", ToolBar::AutoSize);
        bar.resize(600, 40);
        bar.show();
    }
    QToolButton* button(int index) { return qobject_cast<QToolButton*>(bar.widgetForAction(bar.actions().at(index))); }
};

TEST_F(MainToolBar, IndexesCountSeparators)
{
    ASSERT_EQ(bar.buttonCount(), 5);
    EXPECT_EQ(bar.buttonKey(2), "save");
    EXPECT_EQ(bar.buttonCaption(4), "Generate XML");
    EXPECT_EQ(bar.buttonKey(3), "");
    EXPECT_EQ(bar.buttonCaption(3), "");
    EXPECT_EQ(bar.buttonKey(9), "");

    QSignalSpy clicks(&bar, &ToolBar::buttonClick);
    for (int index : {0, 2, 3, 4, -1, 5})
        bar.pressButton(index);
    ASSERT_EQ(clicks.count(), 3);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 0);
    EXPECT_EQ(clicks.at(1).at(0).toInt(), 2);
    EXPECT_EQ(clicks.at(2).at(0).toInt(), 4);
}

TEST_F(MainToolBar, ButtonsShowCaptionBesideImageWithToolTip)
{
    for (int index : {0, 2, 4}) {
        ASSERT_NE(button(index), nullptr) << index;
        EXPECT_EQ(button(index)->toolButtonStyle(), Qt::ToolButtonTextBesideIcon) << index;
        EXPECT_FALSE(button(index)->icon().isNull()) << index;
    }
    EXPECT_EQ(button(4)->text(), "Generate XML");
    EXPECT_EQ(button(4)->toolTip(), "Generate");
    EXPECT_EQ(button(2)->toolTip(), "Save");
}

TEST_F(MainToolBar, TheArrowRaisesDropDownAndTheMainPartClick)
{
    QSignalSpy clicks(&bar, &ToolBar::buttonClick);
    QSignalSpy drops(&bar, &ToolBar::buttonDropDown);
    auto* save = qobject_cast<platform::DropDownButton*>(button(2));
    ASSERT_NE(save, nullptr);

    // The arrow is the button's right end, the main part its left.
    const QPoint arrow(save->width() - 3, save->height() / 2);
    ASSERT_TRUE(save->onArrow(arrow));
    ASSERT_FALSE(save->onArrow(QPoint(3, save->height() / 2)));
    QTest::mouseClick(save, Qt::LeftButton, {}, arrow);
    QTest::mouseClick(save, Qt::LeftButton, {}, QPoint(3, save->height() / 2));
    ASSERT_EQ(drops.count(), 1);
    EXPECT_EQ(drops.at(0).at(0).toInt(), 2);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 2);

    // From code: only a drop-down button has an arrow to press.
    bar.pressDropDown(2);
    bar.pressDropDown(0);
    bar.pressDropDown(3);
    ASSERT_EQ(drops.count(), 2);

    EXPECT_EQ(bar.dropDownPosition(2), save->mapToGlobal(QPoint(0, save->height())));
}

TEST(ReBar, StacksBandsByKeyWithTheirMinimumHeight)
{
    platform::ReBar rebar;
    auto* menu = new QWidget;
    auto* tools = new QWidget;
    rebar.addBand("MenuBar", menu, true);
    rebar.setLastBandChildMinHeight(24);
    rebar.addBand("Toolbar2", tools, true);
    rebar.setLastBandChildMinHeight(30);
    rebar.show();

    EXPECT_EQ(rebar.bandCount(), 2);
    EXPECT_EQ(rebar.bandChild("MenuBar"), menu);
    EXPECT_EQ(rebar.bandChild("Toolbar2"), tools);
    EXPECT_EQ(rebar.bandChild("none"), nullptr);
    EXPECT_EQ(menu->parentWidget(), &rebar);
    EXPECT_EQ(menu->minimumHeight(), 24);
    EXPECT_EQ(tools->minimumHeight(), 30);
    EXPECT_GE(tools->geometry().top(), menu->geometry().bottom()); // a row of its own
}

TEST(ImageList, MainListHoldsThirteenDistinctIconsByPosition)
{
    const platform::ImageList list = platform::MainImageList();
    ASSERT_EQ(list.count(), 13);
    EXPECT_TRUE(list.icon(-1).isNull());
    EXPECT_TRUE(list.icon(13).isNull());
    QList<QImage> pictures;
    for (int i = 0; i < list.count(); ++i) {
        ASSERT_FALSE(list.icon(i).isNull()) << i;
        pictures << list.icon(i).pixmap(16, 16).toImage();
        EXPECT_EQ(pictures.last().size(), QSize(16, 16)) << i;
    }
    // The three help positions share a picture; every other role has its own.
    EXPECT_EQ(pictures[5], pictures[8]);
    EXPECT_EQ(pictures[5], pictures[9]);
    for (int a = 0; a < 13; ++a)
        for (int b = a + 1; b < 13; ++b)
            if (!(a == 5 || a == 8 || a == 9) || !(b == 5 || b == 8 || b == 9))
                EXPECT_NE(pictures[a], pictures[b]) << a << " " << b;

    platform::ImageList keyed;
    keyed.add(QIcon(), "first");
    keyed.add(QIcon(), "second");
    EXPECT_EQ(keyed.positionOf("second"), 1);
    EXPECT_EQ(keyed.positionOf("none"), -1);
    EXPECT_EQ(keyed.positionOf(""), -1);
}

} // namespace
