#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/gui/window_placement.h"
#include "support/announced_frames.h"

using platform::Centring;

namespace {

// A window opens with the frame the window manager will give it centred, not its client area: that
// would leave it low by half a title bar.
TEST(WindowPlacement, CentresTheAnnouncedFrameOnTheScreenOrOnTheOwner)
{
    const struct {
        Centring where;
        bool owned;
        std::optional<QMargins> frame;
    } cases[] = {
        {Centring::OnScreen, false, QMargins(1, 20, 1, 1)},
        {Centring::OnScreen, true, QMargins(4, 24, 4, 4)}, // an owner does not matter
        {Centring::OnScreen, false, std::nullopt},         // no window manager: the client area
        {Centring::OnOwner, true, QMargins(1, 20, 1, 1)},
        {Centring::OnOwner, true, QMargins(4, 24, 4, 4)},
        {Centring::OnOwner, true, std::nullopt},
        {Centring::OnOwner, false, QMargins(1, 20, 1, 1)}, // no owner: the screen
    };
    for (const auto& c : cases) {
        AnnouncedFrames frames(c.frame);
        QWidget owner;
        owner.setGeometry(300, 200, 400, 300);
        owner.show();
        QWidget window(c.owned ? &owner : nullptr, Qt::Dialog);
        window.resize(121, 80);
        platform::CentreWhenShown(window, c.where, frames.placement);
        EXPECT_EQ(frames.requests, 1) << "asked for when built";
        window.show();
        const bool onOwner = c.where == Centring::OnOwner && c.owned;
        const QRect area = onOwner ? owner.frameGeometry() : window.screen()->geometry();
        const QPoint off = DoubledOffCentre(window, c.frame.value_or(QMargins()), area);
        EXPECT_TRUE(WithinHalfAPixel(off)) << off.x() / 2.0 << ", " << off.y() / 2.0 << " off, centring "
                                           << int(c.where) << " frame top " << c.frame.value_or(QMargins()).top();
    }
}

// Nothing waits for the window manager: a window it has not answered for yet opens with a frame
// seen before, the same kind's first, and moves once the answer comes if that differs.
TEST(WindowPlacement, AWindowShownBeforeItsAnswerTakesAFrameSeenBeforeUntilTheAnswerComes)
{
    AnnouncedFrames frames(QMargins(3, 30, 3, 3));
    QWidget dialog(nullptr, Qt::Dialog), tool(nullptr, Qt::Tool), plain(nullptr, Qt::Window);
    for (QWidget* w : {&dialog, &tool, &plain}) {
        w->resize(100, 50);
        platform::CentreWhenShown(*w, Centring::OnScreen, frames.placement);
    }
    const QRect screen = dialog.screen()->geometry();
    dialog.show();
    frames.frame = QMargins(6, 40, 6, 6);
    tool.show();
    dialog.hide();
    frames.frame.reset();

    dialog.show();
    EXPECT_TRUE(WithinHalfAPixel(DoubledOffCentre(dialog, QMargins(3, 30, 3, 3), screen))) << "its own kind";
    plain.show();
    EXPECT_TRUE(WithinHalfAPixel(DoubledOffCentre(plain, QMargins(6, 40, 6, 6), screen))) << "the last one seen";

    frames.announce(QMargins(2, 10, 2, 2));
    EXPECT_TRUE(WithinHalfAPixel(DoubledOffCentre(plain, QMargins(2, 10, 2, 2), screen)));
    EXPECT_TRUE(WithinHalfAPixel(DoubledOffCentre(dialog, QMargins(2, 10, 2, 2), screen)));
    EXPECT_TRUE(WithinHalfAPixel(DoubledOffCentre(tool, QMargins(6, 40, 6, 6), screen))) << "answered, not moved";
}

} // namespace
