#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "simfile/text_editor.h"
#include "simfile_test_util.h"
#include "support/scripted_prompts.h"

using namespace simfile_test;
namespace pc = platform::component;

TEST(TSFileAbout, ShowsTheLibraryVersionInAnInformationBox)
{
    ScriptedPromptsScope scope;
    scope->messageAnswers << platform::vbOK;
    quillset::newTSFile()->About();
    ASSERT_EQ(scope->asked.size(), 1);
    const AskedQuestion& q = scope->asked.first();
    EXPECT_EQ(q.title, QStringLiteral("Tessel.TSFile"));
    EXPECT_EQ(q.style, platform::vbOKOnly | platform::vbInformation);
    EXPECT_TRUE(q.text.startsWith(QStringLiteral("TS File Reader Class\nV1.0.13\n\n")));
}

TEST(TSFilePreview, DesktopExecLinesBecomeArgumentLists)
{
    struct Case {
        const char* exec;
        QStringList expected;
    } const cases[] = {
        {"gedit %U", {"gedit", "/f y.txt"}},
        {"kate -b %u", {"kate", "-b", "/f y.txt"}},
        {"\"/opt/my editor/ed\" --new-window %F %i", {"/opt/my editor/ed", "--new-window", "/f y.txt"}},
        {"mousepad", {"mousepad", "/f y.txt"}},
        {"ed --x=100%%", {"ed", "--x=100%", "/f y.txt"}},
    };
    for (const Case& c : cases) {
        const quillset::EditorCommand cmd = quillset::commandFromDesktopExec(QString::fromUtf8(c.exec),
                                                                              QStringLiteral("/f y.txt"));
        EXPECT_EQ(QStringList{cmd.program} + cmd.arguments, c.expected) << c.exec;
    }
}

namespace {
// Runs with PATH pointing at one folder only, so the editor found is the one the test puts there.
class PathScope {
public:
    explicit PathScope(const QString& folder) : old_(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(folder)); }
    ~PathScope() { qputenv("PATH", old_); }

private:
    QByteArray old_;
};
} // namespace

TEST(TSFilePreview, StartsTheEditorWithTheFileAsOneArgument)
{
    QTemporaryDir bin;
    const QString argsFile = QDir(bin.path()).filePath(QStringLiteral("args.txt"));
    const QString partial = QDir(bin.path()).filePath(QStringLiteral("args.tmp"));
    const QString editor = QDir(bin.path()).filePath(QStringLiteral("gedit"));
    // Written whole, then renamed, so that the test never reads half a record; its PATH holds only
    // this folder.
    writeFile(editor, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(partial) + "'\n/bin/mv '" +
                          QFile::encodeName(partial) + "' '" + QFile::encodeName(argsFile) + "'\n");
    QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    Ref<ITSFile> f = quillset::newTSFile();
    f->FileName(QStringLiteral("/routes/my route/-x.eng"));
    {
        PathScope path(bin.path());
        f->Preview();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(argsFile); }, 5000)) << "the editor was not started";
    EXPECT_EQ(readFile(argsFile), QByteArray("/routes/my route/-x.eng\n"));
}

TEST(TSFilePreview, NoEditorIsFileNotFound)
{
    QTemporaryDir empty;
    PathScope path(empty.path());
    Ref<ITSFile> f = quillset::newTSFile();
    f->FileName(QStringLiteral("/x.eng"));
    EXPECT_EQ(errorOf([&] { f->Preview(); }), pc::kErrFileNotFound);
}

TEST(TypeInformation, PublishesTheInterfacesUnderTheirLibraryNames)
{
    QHash<QUuid, QString> names;
    for (const pc::InterfaceInfo& info : quillset::module().typeLibrary().interfaces)
        names.insert(info.iid, info.name);
    EXPECT_EQ(names.value(quillset::ITSFile::IID), QStringLiteral("_TSFile"));
    EXPECT_EQ(names.value(quillset::ITSFileItem::IID), QStringLiteral("_TSFileItem"));
    EXPECT_EQ(names.value(quillset::kDIID_TSFileEvents), QStringLiteral("__TSFile"));
}
