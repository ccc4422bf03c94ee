#include <QImage>
#include <gtest/gtest.h>

#include "app/converter/measuring_tool.h"

using namespace converter;

TEST(MeasuringTool, OneHalfTransparentToolWindowShownAgain)
{
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    frmGrid* grid = frmGrid::showFor(&owner);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->windowTitle(), "Measuring tool");
    EXPECT_EQ(grid->size(), QSize(127, 89));
    EXPECT_EQ(grid->windowType(), Qt::Tool);
    EXPECT_FALSE(grid->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(grid->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(grid->parentWidget(), &owner);
    EXPECT_NEAR(grid->windowOpacity(), 127 / 255.0, 1 / 255.0);
    EXPECT_TRUE(grid->isVisible());

    EXPECT_EQ(frmGrid::showFor(&owner), grid);
    grid->close();
    EXPECT_EQ(frmGrid::showFor(&owner), grid) << "a closed tool comes back as the same window";
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(owner.findChildren<frmGrid*>().size(), 1);
}

TEST(MeasuringTool, ThreeOutlinedRectangles)
{
    QWidget owner;
    frmGrid grid(&owner);
    const QImage image = grid.grab().toImage();
    const QColor line = grid.palette().color(QPalette::WindowText);
    const QColor back = grid.palette().color(QPalette::Window);
    ASSERT_NE(line, back);
    struct Pixel {
        int x, y;
        bool onLine;
    } pixels[] = {
        {8, 8, true},    {96, 8, true},    {96, 56, true},  {8, 56, true},   {50, 30, false}, // 8, 8, 89 x 49
        {8, 64, true},   {93, 83, true},   {50, 74, false}, {94, 64, false},                  // 8, 64, 86 x 20
        {104, 8, true},  {117, 63, true},  {110, 30, false}, {118, 8, false}, {104, 64, false}, // 104, 8, 14 x 56
    };
    for (const Pixel& p : pixels)
        EXPECT_EQ(image.pixelColor(p.x, p.y) == line, p.onLine) << p.x << ", " << p.y;
}

TEST(MeasuringTool, OpensCentredOnItsOwnerEachTimeItIsShown)
{
    QWidget owner;
    owner.setGeometry(300, 200, 400, 300);
    owner.show();
    const QPoint centre = owner.frameGeometry().center();
    auto near = [](const QPoint& a, const QPoint& b) { return (a - b).manhattanLength() <= 2; };

    frmGrid* grid = frmGrid::showFor(&owner);
    EXPECT_TRUE(near(grid->frameGeometry().center(), centre));
    // Open and moved away, it stays where the user put it when asked for again.
    grid->move(10, 10);
    const QPoint moved = grid->pos();
    frmGrid::showFor(&owner);
    EXPECT_EQ(grid->pos(), moved);
    // Closed and opened again, it is back over its owner.
    grid->close();
    frmGrid::showFor(&owner);
    EXPECT_TRUE(near(grid->frameGeometry().center(), centre)) << grid->frameGeometry().center().x() << ", "
                                                               << grid->frameGeometry().center().y();
}
