/*
 * Checks the application lists for a document against the desktop() fixture. Applications for the
 * document's type come first with the user's default at their head, and all other shown
 * applications follow in a separate list. The default follows the user's choice for the type, and
 * a document type with no applications gets neither a default nor a forType list.
 */
#include <gtest/gtest.h>

#include "desktop_fixture.h"
#include "platform/application_list.h"

namespace {

// Reduces applications to their ids in list order, so whole orderings compare as one list.
QStringList idsOf(const QList<platform::Application>& applications)
{
    QStringList ids;
    for (const platform::Application& application : applications)
        ids << application.id;
    return ids;
}

TEST(ApplicationList, TheDefaultFirstThenTheOthersForTheTypeThenTheRestByName)
{
    const platform::ApplicationChoices choices = platform::applicationsFor(desktop().document("table.csv"));
    // Hidden, NoDisplay, OnlyShowIn another desktop and NotShowIn this one are left out.
    EXPECT_EQ(idsOf(choices.forType), QStringList({"table-default.desktop", "table-other.desktop",
                                                   "table-here.desktop", "table-system.desktop"}));
    EXPECT_EQ(idsOf(choices.others), QStringList({"alpha-notes.desktop", "broken-folder.desktop",
                                                  "console.desktop", "mail.desktop", "zed-viewer.desktop"}));
    ASSERT_FALSE(choices.forType.isEmpty());
    EXPECT_EQ(choices.forType[0].name, "Table Default");

    // A type that no application handles leaves forType empty and puts all nine shown applications
    // in others.
    const platform::ApplicationChoices none = platform::applicationsFor(desktop().document("NEW.xml"));
    EXPECT_TRUE(none.forType.isEmpty());
    EXPECT_EQ(idsOf(none.others).size(), 9) << idsOf(none.others).join(' ').toStdString();
}

TEST(ApplicationList, TheDefaultIsTheUsersChoiceForTheType)
{
    const struct {
        const char* document;
        const char* expected; // empty: none
    } cases[] = {
        {"table.csv", "table-default.desktop"},
        {"broken.tsv", "broken-folder.desktop"},
        {"NEW.xml", ""},
        {"missing.csv", "table-default.desktop"}, // by its name alone
    };
    // An empty expected id means no default, so a missing result is compared as an empty id.
    for (const auto& c : cases) {
        const std::optional<platform::Application> application =
            platform::defaultApplicationFor(desktop().document(c.document));
        EXPECT_EQ(application ? application->id : QString(), c.expected) << c.document;
    }
}

} // namespace
