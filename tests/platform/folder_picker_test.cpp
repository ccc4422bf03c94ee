#include <QDir>
#include <gtest/gtest.h>

#include "platform/gui/folder_picker.h"
#include "support/scripted_prompts.h"

namespace {

struct PickCase {
    const char* start;
    const char* answer; // "" cancels
    const char* expected;
};

TEST(FolderPicker, CancelGivesStartBackAndChoiceEndsWithOneSeparator)
{
    const PickCase cases[] = {
        {"/data/work/", "", "/data/work/"},        // cancel: start exactly
        {"", "", ""},                              // cancel with no start
        {"/data/work", "", "/data/work"},          // cancel keeps a start without separator as it is
        {"/data/work/", "/srv/sprites", "/srv/sprites/"},
        {"", "/srv/sprites/", "/srv/sprites/"},    // no second separator
        {"/data/", "/", "/"},                      // the root keeps its single separator
    };
    for (const PickCase& c : cases) {
        ScriptedPromptsScope script;
        script->folderAnswers = {QString::fromUtf8(c.answer)};
        const QString result = platform::BrowseForFolder(nullptr, QString::fromUtf8(c.start), QStringLiteral("Pick"));
        EXPECT_EQ(result, QDir::toNativeSeparators(QString::fromUtf8(c.expected))) << c.start << " / " << c.answer;
        ASSERT_EQ(script->asked.size(), 1);
        EXPECT_EQ(script->asked[0].kind, AskedQuestion::Folder);
        EXPECT_EQ(script->asked[0].title, QStringLiteral("Pick"));
    }
}

} // namespace
