#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/about/about_window.h"
#include "app/editor/main_window.h"
#include "app/editor/program_end.h"
#include "desktop_fixture.h"
#include "open_with_windows.h"
#include "platform/program_info.h"
#include "support/env_scope.h"
#include "support/program_loop.h"
#include "support/scripted_prompts.h"

namespace {

// The XML page hands the object XML to a program; the test desktop has none for XML, so each of
// its buttons shows the Open With window. Runs the program's own event loop, which a window that
// keeps the program to itself would hold in one of its own.
TEST(OpenWithAndTheMainWindow, TheMainWindowAnswersAndClosingItEndsTheProgram)
{
    QTemporaryDir tmp;
    EnvScope tmpdir("TMPDIR", QFile::encodeName(tmp.path()));
    ScriptedPromptsScope asked;
    editor::frmMain mainWindow(platform::ProgramFolder());
    editor::EndProgramWhenClosed(mainWindow);
    mainWindow.show();
    mainWindow.lbMain_ItemClick(5);
    // A click as the window system delivers it, which does not reach a window that another keeps
    // blocked.
    const auto click = [&mainWindow](const char* name) {
        QWidget* button = mainWindow.fieldControl(name);
        QTest::mouseClick(mainWindow.windowHandle(), Qt::LeftButton, {},
                          button->mapTo(&mainWindow, button->rect().center()));
    };

    qsizetype afterOpen = -1, afterEdit = -1;
    bool blocked = false;
    // Each step once the one before has returned: a window that kept the program to itself would
    // hold the first click until the program loop's limit ends it.
    QTimer::singleShot(0, [&] {
        click("cmdOpenXML");
        afterOpen = openWithWindows().size();
        blocked = QApplication::activeModalWidget() != nullptr;
        click("cmdEditXML");
        afterEdit = openWithWindows().size();
        QTimer::singleShot(0, [&] { mainWindow.close(); });
    });
    EXPECT_EQ(RunProgramLoop(), 0) << "the event loop ends";

    EXPECT_EQ(afterOpen, 1);
    EXPECT_FALSE(blocked) << "no window keeps the program to itself";
    EXPECT_EQ(afterEdit, 2) << "the main window answered";
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->metaObject()->className() << " is left";
    EXPECT_TRUE(asked->asked.isEmpty());
}

} // namespace

namespace {

// The About window keeps the program to itself while it shows; an Open With window it leads to is
// a window of the same errand and takes the user's input.
TEST(OpenWithAndTheMainWindow, AnOpenWithWindowFromAModalWindowTakesInput)
{
    ScriptedPromptsScope asked;
    const QString programFolder = QFileInfo(desktop().document("manual.pdf")).path() + "/";
    bool shown = false, closedByClick = false;
    QTimer::singleShot(0, [&] {
        editor::frmAbout* about = editor::frmAbout::openInstance();
        ASSERT_NE(about, nullptr);
        about->findChild<QPushButton*>("cmdManual")->click();
        shown = openWithWindows().size() == 1;
        if (shown) {
            QPointer<platform::OpenWithDialog> window = openWithWindows()[0];
            QPushButton* cancel = dialogButton(*window, QDialogButtonBox::Cancel);
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, cancel->mapTo(window, cancel->rect().center()));
            closedByClick = QTest::qWaitFor([&] { return window.isNull() || !window->isVisible(); }, 1000);
        }
        about->close();
    });
    editor::frmAbout::showModalAbout(programFolder);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(closedByClick) << "the click reached the window";
    for (platform::OpenWithDialog* window : openWithWindows())
        delete window;
}

} // namespace
