#include <QApplication>
#include <QTimer>
#include <memory>
#include <vector>

#include "app/about/about_window.h"
#include "app/converter/measuring_tool.h"
#include "app/editor/main_window.h"
#include "app/editor/program_end.h"
#include "platform/gui/file_dialog_qt.h"
#include "support/program_loop.h"
#include "window_fixture.h"

// Closing the program's main window ends the program, whatever else is open then. Each case runs
// the program's own event loop, which a program left without a window would never leave.
using namespace converter;
using namespace converter_test;

namespace {

enum class Busy { Export, AboutWindow, OpenDialog };

struct Case {
    Busy busy;
    bool measuringTool;
};

void PrintTo(const Case& c, std::ostream* out)
{
    const char* busy[] = {"export", "About window", "Open dialog"};
    *out << busy[int(c.busy)] << (c.measuringTool ? " with the measuring tool" : "");
}

// When Qt ends the program by itself, it asks the windows to close in this order and stops at
// the first that refuses.
bool AskedBefore(const QWidget* first, const QWidget* second)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return windows.indexOf(first) < windows.indexOf(second);
}

class ProgramEndTest : public WindowTest, public ::testing::WithParamInterface<Case> {
protected:
    QWidget* Owner() override { return &mainWindow; }

    editor::frmMain mainWindow{platform::ProgramFolder()};
};

} // namespace

TEST_P(ProgramEndTest, ClosingTheMainWindowEndsTheProgram)
{
    const Case c = GetParam();
    editor::EndProgramWhenClosed(mainWindow);
    mainWindow.show();
    window->show();
    Open(shapeFile);
    if (c.measuringTool) {
        frmGrid::showFor(window.get());
        // The program stayed when the exporting converter was asked before its measuring tool.
        // The order is that of a hash table of the widgets' addresses: a new tool is made at
        // another address, and where the converter's own slot comes too early for any tool, more
        // widgets make the table grow, which deals every widget a new slot.
        std::vector<std::unique_ptr<char[]>> spacers;
        std::vector<std::unique_ptr<QWidget>> growth;
        for (int tries = 1; tries <= 1000 && !AskedBefore(window.get(), frmGrid::instance()); ++tries) {
            delete frmGrid::instance();
            spacers.emplace_back(new char[sizeof(frmGrid)]);
            if (tries % 20 == 0)
                for (qsizetype n = QApplication::allWidgets().size(); n > 0; --n)
                    growth.emplace_back(new QWidget);
            frmGrid::showFor(window.get());
        }
        ASSERT_TRUE(AskedBefore(window.get(), frmGrid::instance()));
    }

    int saved = 0;
    // The modal windows close the main window from inside their own loops.
    QTimer closeUnderModal;
    closeUnderModal.setInterval(10);
    QObject::connect(&closeUnderModal, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget()) {
            closeUnderModal.stop();
            mainWindow.close();
        }
    });
    switch (c.busy) {
    case Busy::Export:
        viewer->onSaveImage = [&] {
            if (++saved == 3)
                mainWindow.close();
        };
        QTimer::singleShot(0, window.get(), &frmMSTS2Tarnwick::ExportGraphics);
        break;
    case Busy::AboutWindow:
        QTimer::singleShot(0, [] { editor::frmAbout::showModalAbout(platform::ProgramFolder()); });
        closeUnderModal.start();
        break;
    case Busy::OpenDialog:
        QTimer::singleShot(0, window.get(), [this] {
            platform::FileDialogRecord record;
            platform::runQtFileDialog(window.get(), record, false);
        });
        closeUnderModal.start();
        break;
    }
    EXPECT_EQ(RunProgramLoop(), 0) << "the event loop ends";

    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->metaObject()->className() << " is left";
    EXPECT_FALSE(window->exporting());
    if (c.busy == Busy::Export) {
        EXPECT_GE(saved, 3);
        EXPECT_LT(saved, 136) << "the export stopped after its frame";
    }
}

INSTANTIATE_TEST_SUITE_P(, ProgramEndTest,
                         ::testing::Values(Case{Busy::Export, true}, Case{Busy::Export, false},
                                           Case{Busy::AboutWindow, true}, Case{Busy::OpenDialog, false}));
