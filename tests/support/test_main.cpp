#include <QApplication>
#include <gtest/gtest.h>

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
} // namespace

int main(int argc, char** argv)
{
    // Listing the tests, or a run without any display, needs no window system.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new NoDialogs);
    return RUN_ALL_TESTS();
}
