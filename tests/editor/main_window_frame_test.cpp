/*
 * Tests the editor's main window: the caption built from a version, the fixed size and designed
 * control places after construction, the contents of its toolbar, menus, rebar and list bars, and
 * how the page and sub-panel bars switch which panels show. RecordingMain overrides the command
 * hooks, so menu, toolbar and save-menu events are checked by the command name they reach rather
 * than by running the command. Further tests cover centring on the screen through announced frame
 * margins, the one program-wide instance, the process's dumpable flag once the last window ends,
 * and the XML status panel following the caret.
 */
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include "app/editor/main_window.h"
#include "platform/gui/controls/list_bar.h"
#include "platform/gui/controls/popup_menu.h"
#include "platform/gui/controls/rebar.h"
#include "platform/gui/controls/rich_edit.h"
#include "platform/gui/controls/status_bar.h"
#include "platform/gui/controls/tool_bar.h"
#include "support/announced_frames.h"
#include "support/scripted_prompts.h"

using editor::frmMain;

namespace {

// Records which command the frame dispatched to, instead of running it.
class RecordingMain : public frmMain {
public:
    // Built on the program folder like the plain frmMain tests, so only the overridden commands
    // differ from a real window.
    RecordingMain() : frmMain(platform::ProgramFolder()) {}
    // Names of the commands reached, in order. Tests clear it before each event and compare its
    // comma join, so an empty join means nothing ran and a double dispatch would show as two
    // names.
    QStringList ran;

protected:
    // Each override appends its command's name and does nothing else, so no dialog or file
    // operation happens during dispatch tests.
    void CommandNew() override { ran << "New"; }
    void CommandOpen() override { ran << "Open"; }
    void CommandSaveDefinitionAs() override { ran << "SaveDefinitionAs"; }
    void CommandSaveXMLAs() override { ran << "SaveXMLAs"; }
    void CommandSaveDATAs() override { ran << "SaveDATAs"; }
    void CommandGenerate() override { ran << "Generate"; }
    void CommandConverter() override { ran << "Converter"; }
    void CommandOptions() override { ran << "Options"; }
    void CommandAbout() override { ran << "About"; }
};

// Which pages show, as "10000" for only the first.
QString shownPages(const frmMain& w)
{
    QString shown;
    // Pages are numbered from 1 to kPageCount, one character each, '1' for a page that is not
    // hidden: with five pages and only page 3 showing, the result is "00100".
    for (int k = 1; k <= frmMain::kPageCount; ++k)
        shown += w.page(k)->isHidden() ? '0' : '1';
    return shown;
}

// Panel is any callable that maps an index to a widget pointer. Indexes run from 0 to kArraySize -
// 1, unlike pages, and the tests expect four characters, so "0100" means only the second panel
// shows.
template <class Panel>
QString shownPanels(Panel panel)
{
    QString shown;
    for (int k = 0; k < editor::kArraySize; ++k)
        shown += panel(k)->isHidden() ? '0' : '1';
    return shown;
}

TEST(MainWindowCaption, FollowsTheVersion)
{
    // By the expected captions, the second field prints with at least two digits (8 gives "08",
    // 123 stays "123"), the third picks the suffix (0 Alpha, 1 Beta, 2 none), and the fourth
    // changes nothing in the last case.
    const struct {
        platform::ProgramVersion version;
        const char* caption;
    } cases[] = {
        {{0, 8, 0, 0}, "Plinthwork for Tarnwick - 0.08 Alpha"},
        {{0, 8, 1, 0}, "Plinthwork for Tarnwick - 0.08 Beta"},
        {{0, 8, 2, 0}, "Plinthwork for Tarnwick - 0.08"},
        {{0, 12, 0, 0}, "Plinthwork for Tarnwick - 0.12 Alpha"},
        {{0, 123, 0, 0}, "Plinthwork for Tarnwick - 0.123 Alpha"},
        {{1, 8, 0, 0}, "Plinthwork for Tarnwick - 1.08 Alpha"},
        {{1, 0, 1, 7}, "Plinthwork for Tarnwick - 1.00 Beta"},
    };
    // Every case uses the same program name, so captions differ only through the version.
    for (const auto& c : cases)
        EXPECT_EQ(editor::MainWindowCaption("Plinthwork for Tarnwick", c.version), c.caption);
}

TEST(MainWindow, AfterStart)
{
    frmMain w(platform::ProgramFolder());
    // The expected title is the same as the {0, 8, 0, 0} caption above.
    EXPECT_EQ(w.windowTitle(), "Plinthwork for Tarnwick - 0.08 Alpha");
    EXPECT_EQ(w.size(), QSize(785, 513));
    // Equal minimum and maximum sizes mean the window cannot be resized; the flags allow
    // minimizing but not maximizing.
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "fixed border";
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);

    // At start the status bar describes a new vehicle and a one-line XML page, across five panels.
    EXPECT_EQ(w.statusBar()->panelText("vehicleinfo"), "NEW (New vehicle)");
    EXPECT_EQ(w.statusBar()->panelText("xml"), "XML (line 1 of 1)");
    EXPECT_EQ(w.statusBar()->panelCount(), 5);
    // Only page 1 shows, the first sprite and vehicle-part panels show, and no cargo-slot panel
    // shows.
    EXPECT_EQ(shownPages(w), "10000");
    EXPECT_EQ(shownPanels([&](int k) { return w.picSprite(k); }), "1000");
    EXPECT_EQ(shownPanels([&](int k) { return w.picVehiclePart(k); }), "1000");
    EXPECT_EQ(shownPanels([&](int k) { return w.picCargoSlot(k); }), "0000");

    // The designed places, from twips at 15 to the pixel.
    EXPECT_EQ(w.lbMain()->geometry(), QRect(0, 72, 84, 377));
    // Page 1 starts 4 pixels right of the page bar (84 + 4 = 88), and the status bar fills the
    // bottom: 488 + 25 = 513, the window height.
    EXPECT_EQ(w.page(1)->geometry(), QRect(88, 72, 693, 412));
    EXPECT_EQ(w.statusBar()->geometry(), QRect(0, 488, 785, 25));
    // Child geometries are in their parent's coordinates, which is why fraGeneral starts at 0, 0.
    EXPECT_EQ(w.fieldControl("fraGeneral")->geometry(), QRect(0, 0, 225, 305));
    EXPECT_EQ(w.picSprite(2)->geometry(), QRect(72, 104, 161, 241));
}

TEST(MainWindow, OpensWithItsFrameCentredOnTheScreen)
{
    const QMargins frame(1, 20, 1, 1);
    // The margins (1 left, 20 top, 1 right, 1 bottom) are announced to the window's placement, so
    // centring has to allow for the outer frame and not only the client area.
    AnnouncedFrames frames(frame);
    frmMain w(platform::ProgramFolder(), nullptr, platform::DesktopOpener(), frames.placement);
    w.show();
    // The offset comes doubled, as the failure message halves it, so a half-pixel error from an
    // odd leftover stays a whole number.
    const QPoint off = DoubledOffCentre(w, frame, w.screen()->geometry());
    EXPECT_TRUE(WithinHalfAPixel(off)) << off.x() / 2.0 << ", " << off.y() / 2.0 << " off";
}

TEST(MainWindow, FrameContents)
{
    frmMain w(platform::ProgramFolder());
    // Empty keys are separators. Index 4 is Generate, whose caption is checked as well.
    const char* buttons[] = {"new", "open", "save", "", "generate", "", "msts2tarnwick", "", "options", "", "help"};
    ASSERT_EQ(w.ctbMain()->buttonCount(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(w.ctbMain()->buttonKey(i), buttons[i]) << i;
    EXPECT_EQ(w.ctbMain()->buttonCaption(4), "Generate XML");

    // Main-menu items are numbered from 1: item 2 is New with its shortcut after a tab, item 10
    // exits, item 13 is a separator and item 18 hangs under item 17.
    ASSERT_EQ(w.m_cMenu()->itemCount(), 18);
    EXPECT_EQ(w.m_cMenu()->caption(2), "New\tCtrl+N");
    EXPECT_EQ(w.m_cMenu()->key(10), "mnuFileExit");
    EXPECT_EQ(w.m_cMenu()->parentOf(18), 17);
    EXPECT_TRUE(w.m_cMenu()->isSeparator(13));
    ASSERT_EQ(w.m_cSaveMenu()->itemCount(), 4);
    // The save menu has four items, and mnuSaveDATAs is the last.
    EXPECT_EQ(w.m_cSaveMenu()->indexForKey("mnuSaveDATAs"), 4);

    // The two bands hold the menu toolbar and the main toolbar, found by band key.
    EXPECT_EQ(w.cReBarMain()->bandCount(), 2);
    EXPECT_EQ(w.cReBarMain()->bandChild("MenuBar"), static_cast<QWidget*>(w.ctbMenu()));
    EXPECT_EQ(w.cReBarMain()->bandChild("Toolbar2"), static_cast<QWidget*>(w.ctbMain()));

    const QStringList pages = {"Main", "Graphics", "Sounds", "Cargo", "XML"};
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(w.lbMain()->itemCaption(k), pages[k - 1]);
    // Cargo-slot and vehicle-part bars use keys such as "slot3" and captions such as "Part 4".
    EXPECT_EQ(w.lbCargoSlots()->itemKey(3), "slot3");
    EXPECT_EQ(w.lbVehParts()->itemCaption(4), "Part 4");
}

TEST(MainWindow, PageBarSwitchesPagesFromEitherNotification)
{
    frmMain w(platform::ProgramFolder());
    // Each case clicks the item, clicks back to page 1, then selects the same item, so the select
    // check cannot pass just by leaving the click's page showing.
    const struct {
        int item;
        const char* shown;
    } cases[] = {{3, "00100"}, {5, "00001"}, {2, "01000"}, {4, "00010"}, {1, "10000"}};
    for (const auto& c : cases) {
        w.lbMain_ItemClick(c.item);
        EXPECT_EQ(shownPages(w), c.shown) << "click " << c.item;
        w.lbMain_ItemClick(1);
        w.lbMain_ItemSelect(c.item);
        EXPECT_EQ(shownPages(w), c.shown) << "select " << c.item;
    }
    // Through the bar itself, as the user clicks it and as code selects it.
    w.lbMain()->clickItem(3);
    EXPECT_EQ(shownPages(w), "00100");
    w.lbMain()->setItemSelected("xml", true);
    EXPECT_EQ(shownPages(w), "00001");
    // Items 0, 6 and -1 lie outside 1..5, and neither handler may change the shown page for them.
    for (int other : {0, 6, -1}) {
        w.lbMain_ItemClick(other);
        w.lbMain_ItemSelect(other);
    }
    EXPECT_EQ(shownPages(w), "00001");
}

TEST(MainWindow, SubPanelBarsShowOnePanel)
{
    frmMain w(platform::ProgramFolder());
    // Each bar's count is set to 4 in the definition before its items are used.
    w.definition().setCode("cbxNrOfCargoSlots", 4);
    w.lbCargoSlots()->clickItem(2);
    EXPECT_EQ(shownPanels([&](int k) { return w.picCargoSlot(k); }), "0100");
    w.lbCargoSlots_ItemSelect(4);
    EXPECT_EQ(shownPanels([&](int k) { return w.picCargoSlot(k); }), "0001");

    w.definition().setCode("cbxNrOfSprites", 4);
    w.lbSprites()->clickItem(3);
    EXPECT_EQ(shownPanels([&](int k) { return w.picSprite(k); }), "0010");
    w.lbVehParts_ItemClick(2);
    EXPECT_EQ(shownPanels([&](int k) { return w.picVehiclePart(k); }), "0100");
    // Item 5 is past the four vehicle-part panels, so part 2 stays the one shown.
    w.lbVehParts_ItemClick(5);
    EXPECT_EQ(shownPanels([&](int k) { return w.picVehiclePart(k); }), "0100") << "no such item";
    EXPECT_EQ(shownPanels([&](int k) { return w.picSprite(k); }), "0010") << "other bars untouched";
}

TEST(MainWindow, MenuToolbarAndSaveMenuDispatch)
{
    RecordingMain w;
    // Main menu: item number -> the command it runs ("" for top-level items and separators).
    const char* menu[] = {"",         "",       "New",       "Open",      "SaveDefinitionAs",
                          "SaveDefinitionAs",   "",          "SaveXMLAs", "SaveDATAs",
                          "",         "(exit)", "",          "Generate",  "",
                          "Converter",          "",          "Options",   "",
                          "About"};
    // menu is indexed by item number, and index 0 is unused. Item 10 (exit) is left out because it
    // closes the window; a later test covers it. Each item goes through both the handler and
    // choose, and both must reach the same command. Items 4 and 5 both map to SaveDefinitionAs.
    for (int item = 1; item <= 18; ++item) {
        if (item == 10)
            continue;
        w.ran.clear();
        w.m_cMenu_Click(item);
        EXPECT_EQ(w.ran.join(','), menu[item]) << "item " << item;
        w.ran.clear();
        w.m_cMenu()->choose(item);
        EXPECT_EQ(w.ran.join(','), menu[item]) << "chosen item " << item;
    }
    w.ran.clear();
    // 0 and 19 lie outside 1..18 and must run nothing.
    w.m_cMenu_Click(0);
    w.m_cMenu_Click(19);
    EXPECT_TRUE(w.ran.isEmpty());

    const char* toolbar[] = {"New", "Open", "SaveDefinitionAs", "", "Generate", "", "Converter", "",
                             "Options", "", "About"};
    // Toolbar indexes start at 0 and separators run nothing. Pressing button 2 itself, not its
    // arrow, runs SaveDefinitionAs.
    for (int index = 0; index < 11; ++index) {
        w.ran.clear();
        w.ctbMain()->pressButton(index);
        EXPECT_EQ(w.ran.join(','), toolbar[index]) << "button " << index;
        w.ran.clear();
        w.ctbMain_ButtonClick(index);
        EXPECT_EQ(w.ran.join(','), toolbar[index]) << "handler " << index;
    }

    // Save-menu item 2 runs nothing, and items 0 and 5 fall outside its four items.
    const char* save[] = {"", "SaveDefinitionAs", "", "SaveXMLAs", "SaveDATAs", ""};
    for (int item = 0; item <= 5; ++item) {
        w.ran.clear();
        w.m_cSaveMenu_Click(item);
        EXPECT_EQ(w.ran.join(','), save[item]) << "save item " << item;
    }
    w.ran.clear();
    // Choosing item 4 on the menu object reaches the same command as mnuSaveDATAs, which
    // FrameContents found at index 4.
    w.m_cSaveMenu()->choose(4);
    EXPECT_EQ(w.ran.join(','), "SaveDATAs");
}

TEST(MainWindow, SaveArrowShowsTheSaveMenuAndExitClosesWithoutAQuestion)
{
    // Prompts are recorded in place of being shown, so the test can prove that exit asks nothing.
    ScriptedPromptsScope prompts;
    RecordingMain w;
    w.show();
    // The arrow of button 2 opens the four-item save menu as the active popup, and closing the
    // menu runs no command.
    w.ctbMain()->pressDropDown(2);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(qobject_cast<QMenu*>(popup)->actions().size(), 4);
    popup->close();
    EXPECT_TRUE(w.ran.isEmpty());

    // After an edit to the weight, exit through item 10 still hides the window with no prompt and
    // no recorded command.
    w.definition().setText("txtWeight", "12");
    w.m_cMenu_Click(10);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(prompts->asked.isEmpty());
    EXPECT_TRUE(w.ran.isEmpty());
}

TEST(MainWindow, OneProgramWideInstance)
{
    // instance() returns the same object on every call, with the usual title.
    frmMain& first = frmMain::instance();
    EXPECT_EQ(&frmMain::instance(), &first);
    EXPECT_EQ(first.windowTitle(), "Plinthwork for Tarnwick - 0.08 Alpha");
}

TEST(MainWindow, EndingTheLastWindowSwitchesOffCrashReports)
{
    // The flag is set to 1 first, so any change seen comes from the window. Ending the main window
    // while another top-level widget still shows must leave the flag at 1, and ending it as the
    // last window must clear it.
    prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
    {
        QWidget other;
        other.show();
        frmMain w(platform::ProgramFolder());
        w.show();
    }
    EXPECT_EQ(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 1) << "another window was still open";
    {
        frmMain w(platform::ProgramFolder());
        w.show();
    }
    EXPECT_EQ(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
    // Set back to 1 so that the rest of the test run keeps crash reports.
    prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
}

TEST(MainWindow, XmlStatusFollowsTheCaret)
{
    frmMain w(platform::ProgramFolder());
    QStringList lines;
    for (int i = 1; i <= 10; ++i)
        lines << QStringLiteral("<line%1/>").arg(i);
    w.rtbXML()->setText(lines.join("\r\n"));
    QTextCursor caret(w.rtbXML()->document()->findBlockByNumber(2));
    caret.movePosition(QTextCursor::EndOfBlock);
    w.rtbXML()->setTextCursor(caret);
    EXPECT_EQ(w.statusBar()->panelText("xml"), "XML (line 3 of 10)");

    w.rtbXML()->setText(QString());
    EXPECT_EQ(w.statusBar()->panelText("xml"), "XML (line 1 of 1)");
}

} // namespace
