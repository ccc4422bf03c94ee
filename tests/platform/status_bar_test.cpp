/*
 * Checks that StatusBar panels are found by their string key, that unknown keys read as empty and
 * ignore writes, and that lock panels keep their fixed caption and mirror the key state. It also
 * checks that lockKeysFromNativeModifiers reads caps from bit 0x02 and num from bit 0x10.
 */
#include <QLabel>
#include <gtest/gtest.h>

#include "platform/gui/controls/image_list.h"
#include "platform/gui/controls/lock_keys.h"
#include "platform/gui/controls/status_bar.h"

namespace {

using platform::StatusBar;

// Returns the first child label whose text matches exactly, or null, so a lock panel's label can
// be checked for being enabled.
QLabel* labelShowing(const StatusBar& bar, const QString& text)
{
    for (QLabel* label : bar.findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

TEST(StatusBar, PanelsAreAddressedByKey)
{
    const platform::ImageList images = platform::MainImageList();
    StatusBar bar;
    bar.setImageList(&images);
    bar.addPanel("vehicleinfo", StatusBar::Text, "", -1, 530);
    bar.addPanel("xml", StatusBar::Text, "XML (line 1 of 1)", 6, 140);
    bar.addPanel("caps", StatusBar::CapsLock, "", -1, 70);
    bar.addPanel("num", StatusBar::NumLock, "", -1, 70);
    bar.addPanel("buffer", StatusBar::Text, "", -1, 20);
    // The panel widths add up to 530+140+70+70+20 = 830, more than the 785 given here, which the
    // last check depends on.
    bar.resize(785, 25);
    bar.show();

    EXPECT_EQ(bar.panelCount(), 5);
    EXPECT_EQ(bar.panelText("xml"), "XML (line 1 of 1)");
    bar.setPanelText("vehicleinfo", "NEW (New vehicle)");
    bar.setPanelText("xml", "XML (line 3 of 10)");
    EXPECT_EQ(bar.panelText("vehicleinfo"), "NEW (New vehicle)");
    EXPECT_EQ(bar.panelText("xml"), "XML (line 3 of 10)");
    EXPECT_EQ(bar.panelText("nosuch"), "");
    bar.setPanelText("nosuch", "ignored");

    // The lock panels name their key and grey it out while it is off; text cannot replace them.
    EXPECT_EQ(bar.panelText("caps"), "CAPS");
    EXPECT_EQ(bar.panelText("num"), "NUM");
    bar.setPanelText("caps", "text");
    EXPECT_EQ(bar.panelText("caps"), "CAPS");
    ASSERT_NE(labelShowing(bar, "CAPS"), nullptr);
    platform::LockKeys keys;
    // When the X11 lock state cannot be read, the enabled checks are skipped.
    if (platform::readLockKeysFromX11(keys)) {
        EXPECT_EQ(labelShowing(bar, "CAPS")->isEnabled(), keys.caps);
        EXPECT_EQ(labelShowing(bar, "NUM")->isEnabled(), keys.num);
    }

    // The panels fit a window narrower than their widths together.
    EXPECT_LE(bar.minimumSizeHint().width(), 785);
}

TEST(LockKeys, NativeModifiersCarryCapsInLockAndNumInMod2)
{
    struct Case {
        quint32 mods;
        bool caps, num;
    } const cases[] = {{0x00, false, false}, {0x02, true, false}, {0x10, false, true},
                       {0x12, true, true},   {0x01, false, false}, {0x0D, false, false}};
    for (const Case& c : cases) {
        const platform::LockKeys keys = platform::lockKeysFromNativeModifiers(c.mods);
        EXPECT_EQ(keys.caps, c.caps) << c.mods;
        EXPECT_EQ(keys.num, c.num) << c.mods;
    }
}

} // namespace
