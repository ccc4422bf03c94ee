#include <QMimeDatabase>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/gui/application_list.h"
#include "platform/gui/desktop_entry.h"
#include "platform/gui/desktop_exec.h"
#include "support/application_folders.h"

using platform::DesktopEntry;

namespace {

TEST(DesktopEntry, ReadsItsGroupWithTheStringAndListEscapes)
{
    const QByteArray bytes = "# comment before the group\r\n"
                             "[Desktop Entry]\r\n"
                             "Type = Application\r\n"
                             "Name=Tab\\tand\\sspace\\\\\r\n"
                             "Name=Second Name Ignored\n"
                             "  # indented comment\n"
                             "not a key line\n"
                             "Icon=/icons/x.png\n"
                             "Exec=\"/opt/my\\sviewer\" \"\\\\$HOME\" \"a\\\\\\\\b\" %f\n"
                             "Path=/work\n"
                             "MimeType=text/plain;application/x-odd\\;name;;\n"
                             "Hidden=true\n"
                             "NoDisplay=1\n"
                             "Terminal=false\n"
                             "[Desktop Action New]\n"
                             "Exec=other\n"
                             "TryExec=other\n";
    const std::optional<DesktopEntry> entry = platform::parseDesktopEntry(bytes, QString());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->type, "Application");
    EXPECT_EQ(entry->name, "Tab\tand space\\");
    EXPECT_EQ(entry->icon, "/icons/x.png");
    EXPECT_EQ(entry->workingFolder, "/work");
    EXPECT_EQ(entry->tryExec, "") << "keys of other groups are not the entry's";
    EXPECT_EQ(entry->mimeTypes, QStringList({"text/plain", "application/x-odd;name"}));
    EXPECT_TRUE(entry->hidden);
    EXPECT_TRUE(entry->noDisplay);
    EXPECT_FALSE(entry->terminal);

    // The string escapes come first, then Exec's own quoting: "\\$" is a dollar sign, and four
    // backslashes one.
    const std::optional<platform::ProgramCall> call = platform::execCall(*entry, "/tmp/doc.xml");
    ASSERT_TRUE(call);
    EXPECT_EQ(call->program, "/opt/my viewer");
    EXPECT_EQ(call->arguments, QStringList({"$HOME", "a\\b", "/tmp/doc.xml"}));
}

TEST(DesktopEntry, TakesTheNameForTheUsersLanguage)
{
    const QByteArray bytes = "[Desktop Entry]\nName=Viewer\nName[de]=Betrachter\nName[de_DE]=Anzeige\n"
                             "Name[sr@latin]=Pregled\nName[fr]=\n";
    const struct {
        const char* locale;
        const char* name;
    } cases[] = {
        {"de_DE.UTF-8", "Anzeige"}, {"de_AT.UTF-8", "Betrachter"}, {"de", "Betrachter"},
        {"sr_RS@latin", "Pregled"}, {"fr_FR", "Viewer"},           {"C", "Viewer"},
        {"", "Viewer"},
    };
    for (const auto& c : cases) {
        const std::optional<DesktopEntry> entry = platform::parseDesktopEntry(bytes, c.locale);
        ASSERT_TRUE(entry) << c.locale;
        EXPECT_EQ(entry->name, c.name) << c.locale;
    }
}

TEST(DesktopEntry, RefusesWhatIsNoEntry)
{
    EXPECT_FALSE(platform::parseDesktopEntry("", QString()));
    EXPECT_FALSE(platform::parseDesktopEntry("Name=Loose\nExec=loose\n", QString()));
    EXPECT_FALSE(platform::parseDesktopEntry("[Desktop Action Open]\nExec=x\n", QString()));

    QByteArray huge = "[Desktop Entry]\nType=Application\nName=Huge\nExec=huge\n# ";
    huge += QByteArray(platform::kMaxDesktopEntryBytes, 'x');
    EXPECT_FALSE(platform::parseDesktopEntry(huge, QString()));

    QTemporaryDir dir;
    const QString big = dir.filePath("big.desktop");
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(huge);
    file.close();
    EXPECT_FALSE(platform::readDesktopEntry(big, QString()));
    // A pipe under an entry's name is not read: reading it would wait for a writer for ever.
    const QString pipe = dir.filePath("pipe.desktop");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_FALSE(platform::readDesktopEntry(pipe, QString()));
    EXPECT_FALSE(platform::readDesktopEntry(dir.filePath("missing.desktop"), QString()));
}

TEST(ExecCall, ExpandsTheFieldCodesAndRefusesMalformedLines)
{
    const QString file = "/tmp/my doc.xml";
    const QString url = "file:///tmp/my%20doc.xml";
    const QString none = "<refused>";
    const struct {
        const char* exec;
        const char* icon;
        QStringList expected; // program, then arguments; {none} when refused
    } cases[] = {
        {"viewer %f", "v", {"viewer", file}},
        {"viewer %F", "v", {"viewer", file}},
        {"viewer %u", "v", {"viewer", url}},
        {"viewer %U", "v", {"viewer", url}},
        {"viewer --open=%f", "v", {"viewer", "--open=" + file}},
        {"viewer", "v", {"viewer", file}},
        {"viewer  -a   -b ", "v", {"viewer", "-a", "-b", file}},
        {"viewer %i %c %k %f", "v", {"viewer", "--icon", "v", "Viewer", "/apps/viewer.desktop", file}},
        {"viewer %i %f", "", {"viewer", file}},
        {"viewer %d %D %n %N %v %m --dir=%d %f", "v", {"viewer", "--dir=", file}},
        {"viewer 100%% %f", "v", {"viewer", "100%", file}},
        {"viewer \"100%%\" %f", "v", {"viewer", "100%", file}},
        {"viewer \"\" %f", "v", {"viewer", "", file}},
        {"\"/opt/a viewer\" \"a \\\"b\\\" \\`c\\` \\$d \\\\e \\x\" %f", "v",
         {"/opt/a viewer", "a \"b\" `c` $d \\e \\x", file}},
        {"viewer -x=1 %f", "v", {"viewer", "-x=1", file}},
        // Broken quoting, reserved characters outside quotes.
        {"viewer \"open %f", "v", {none}},
        {"viewer \"a\\\" %f", "v", {none}},
        {"viewer a\"b\" %f", "v", {none}},
        {"viewer \"a\"b %f", "v", {none}},
        {"viewer $HOME %f", "v", {none}},
        {"viewer ~/x %f", "v", {none}},
        {"viewer 'x' %f", "v", {none}},
        {"viewer a|b", "v", {none}},
        {"viewer a;b", "v", {none}},
        {"viewer *.xml", "v", {none}},
        {"viewer a\\b", "v", {none}},
        {"viewer\t%f", "v", {none}},
        {"viewer (x)", "v", {none}},
        {"viewer `x`", "v", {none}},
        // Field codes that do not exist, stand where they may not, or twice.
        {"viewer %x", "v", {none}},
        {"viewer 5%", "v", {none}},
        {"viewer --open=%F", "v", {none}},
        {"viewer --%i", "v", {none}},
        {"viewer \"%f\"", "v", {none}},
        {"viewer \"%c\" %f", "v", {none}},
        {"viewer %f %u", "v", {none}},
        {"viewer %F %F", "v", {none}},
        // No program.
        {"", "v", {none}},
        {"   ", "v", {none}},
        {"\"\" %f", "v", {none}},
        {"LANG=C viewer %f", "v", {none}},
    };
    for (const auto& c : cases) {
        DesktopEntry entry;
        entry.name = "Viewer";
        entry.file = "/apps/viewer.desktop";
        entry.icon = c.icon;
        entry.exec = c.exec;
        const std::optional<platform::ProgramCall> call = platform::execCall(entry, file);
        const QStringList got = call ? QStringList{call->program} + call->arguments : QStringList{none};
        EXPECT_EQ(got, c.expected) << c.exec;
    }
}

struct Applications : ApplicationFolders {
    static QStringList idsAndNames(const QList<DesktopEntry>& entries)
    {
        QStringList out;
        for (const DesktopEntry& e : entries)
            out << e.id + "=" + e.name;
        return out;
    }
};

TEST_F(Applications, EarlierFoldersWinAndUnusableEntriesAreLeftOut)
{
    add(home, "shared.desktop", "Shared from home");
    add(first, "shared.desktop", "Shared from first");
    add(second, "shared.desktop", "Shared from second");
    add(first, "deleted.desktop", "Deleted", "Hidden=true\n");
    add(second, "deleted.desktop", "Deleted below");
    add(second, "kde/sub.desktop", "In a subfolder");
    add(first, "later.desktop", "Only in first");
    add(second, "tryexec.desktop", "Try found", "TryExec=" + program + "\n");
    add(second, "tryexec-path.desktop", "Try found in PATH", "TryExec=viewer\n");
    add(second, "absolute.desktop", "Absolute program", QString(), "\"" + program + "\" %u");
    add(second, "nodisplay.desktop", "NoDisplay", "NoDisplay=true\n");
    add(second, "terminal.desktop", "Terminal", "Terminal=true\n");
    add(second, "tryexec-missing.desktop", "Try missing", "TryExec=" + root.filePath("bin/none") + "\n");
    add(second, "exec-missing.desktop", "Exec missing", QString(), "no-such-viewer %f");
    add(second, "malformed.desktop", "Malformed", QString(), "viewer \"%f");
    add(second, "link.desktop", "Link", "Type=Link\n");
    add(second, "noname.desktop", "");
    add(root.path(), "elsewhere.desktop", "Not in a listed folder");

    EXPECT_EQ(idsAndNames(platform::installedApplications()),
              QStringList({"absolute.desktop=Absolute program", "kde-sub.desktop=In a subfolder",
                           "later.desktop=Only in first", "shared.desktop=Shared from home",
                           "tryexec.desktop=Try found", "tryexec-path.desktop=Try found in PATH"}));
    ASSERT_TRUE(platform::findApplication("shared.desktop"));
    EXPECT_EQ(platform::findApplication("shared.desktop")->file, home + "/applications/shared.desktop");
    EXPECT_FALSE(platform::findApplication("deleted.desktop"));
    EXPECT_FALSE(platform::findApplication("missing.desktop"));
}

TEST_F(Applications, ReadsNoMoreThanItsShareOfAFloodedFolder)
{
    for (int i = 0; i < platform::kMaxApplicationFiles + 10; ++i)
        add(first, QString("flood%1.desktop").arg(i, 5, 10, QChar('0')), "Flood");
    add(home, "own.desktop", "Own");
    const QList<DesktopEntry> listed = platform::installedApplications();
    EXPECT_EQ(listed.size(), platform::kMaxApplicationFiles);
    EXPECT_TRUE(idsAndNames(listed).contains("own.desktop=Own")) << "the home folder is read first";
}

TEST_F(Applications, ThoseForTheTypeComeFirstClosestFirst)
{
    add(home, "plain.desktop", "A plain editor", "MimeType=text/plain;\n");
    add(home, "xml.desktop", "XML editor", "MimeType=image/png;application/xml;\n");
    add(home, "alias.desktop", "Old XML tool", "MimeType=Text/XML;\n");
    add(home, "both.desktop", "Z both", "MimeType=text/plain;application/xml\n");
    add(home, "image.desktop", "Image viewer", "MimeType=image/png;\n");
    add(home, "none.desktop", "Calculator");

    const QMimeType xml = QMimeDatabase().mimeTypeForName("application/xml");
    ASSERT_TRUE(xml.allAncestors().contains("text/plain")) << "the MIME database this test relies on";
    const platform::ApplicationChoices choices = platform::applicationsFor(xml, platform::installedApplications());
    EXPECT_EQ(idsAndNames(choices.forType),
              QStringList({"alias.desktop=Old XML tool", "xml.desktop=XML editor", "both.desktop=Z both",
                           "plain.desktop=A plain editor"}));
    EXPECT_EQ(idsAndNames(choices.others), QStringList({"none.desktop=Calculator", "image.desktop=Image viewer"}));
}

} // namespace
