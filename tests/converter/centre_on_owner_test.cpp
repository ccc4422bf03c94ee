#include <QWidget>
#include <gtest/gtest.h>

#include "app/converter/centre_on_owner.h"

using namespace converter;

// A window shown for the first time has no frame yet; it is centred with the frame the window
// manager will give it, so that it does not open low by half a title bar.
TEST(CentreOnOwner, AFirstShowingCentresTheFrameItWillGet)
{
    const struct {
        std::optional<QMargins> estimate;
        QMargins frame;
    } cases[] = {
        {QMargins(1, 20, 1, 1), QMargins(1, 20, 1, 1)},
        {QMargins(4, 24, 4, 4), QMargins(4, 24, 4, 4)},
        {std::nullopt, QMargins()}, // no window manager that answers: the client area is centred
    };
    for (const auto& c : cases) {
        QWidget owner;
        owner.setGeometry(300, 200, 400, 300);
        owner.show();
        QWidget window(&owner, Qt::Dialog);
        window.resize(121, 80);
        int asked = 0;
        CentreOnOwner(window, [&](QWidget&) {
            ++asked;
            return c.estimate;
        });
        EXPECT_EQ(asked, 1);
        const QRect framed = window.geometry().marginsAdded(c.frame);
        const QPoint offCentre = framed.center() - owner.frameGeometry().center();
        EXPECT_LE(offCentre.manhattanLength(), 1) << offCentre.x() << ", " << offCentre.y() << " off for frame top "
                                                  << c.frame.top();
    }
}
