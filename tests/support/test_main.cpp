#include <QApplication>
#include <QThread>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include "support/scripted_prompts.h"

namespace {
// No test may open a real dialog: every test starts with an empty script, so an unexpected
// question fails that test at once instead of hanging the run.
class NoDialogs : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { scope_ = new ScriptedPromptsScope; }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        delete scope_;
        scope_ = nullptr;
    }
    ScriptedPromptsScope* scope_ = nullptr;
};
// On a busy machine the shared virtual X server may refuse a connection for a moment; Qt gives up
// at the first refusal, so wait here until the display answers (or give up after ten seconds and
// let Qt report it).
void waitForDisplay()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    for (int attempt = 0; attempt < 100; ++attempt) {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        const bool ok = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        if (ok)
            return;
        QThread::msleep(100);
    }
}
} // namespace

int main(int argc, char** argv)
{
    // Listing the tests, or a run without any display, needs no window system.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    waitForDisplay();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new NoDialogs);
    return RUN_ALL_TESTS();
}
