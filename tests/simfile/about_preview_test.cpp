#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/application_list.h"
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

namespace {

// A desktop of this test program's own, made before anything asks the desktop's library, which reads
// where the desktop is once per process: one application, "Notes" (which works in a folder of its
// own, "notes-home"), and a search path holding one folder, "bin". Each test says whether Notes is
// the default for plain text and which programs are in bin; every program writes its arguments, one
// a line, to the same file.
class TestDesktop {
public:
    static TestDesktop& get()
    {
        static TestDesktop desktop;
        return desktop;
    }

    QString path(const QString& name) const { return QDir(root_.path()).filePath(name); }

    // Notes as the default for plain text, or no default; returns once the library sees it.
    void setNotesDefault(bool notes) const
    {
        writeFile(path("config/mimeapps.list"),
                  notes ? "[Default Applications]\ntext/plain=notes.desktop;\n" : "[Default Applications]\n");
        const QString wanted = notes ? QStringLiteral("notes.desktop") : QString();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const std::optional<platform::Application> editor = platform::defaultApplicationForType("text/plain");
                return (editor ? editor->id : QString()) == wanted;
            },
            5000));
    }
    // A program that writes down its arguments.
    void addProgram(const QString& program) const
    {
        const QByteArray partial = QFile::encodeName(path("args.tmp"));
        writeFile(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + partial + "'\n/bin/mv '" + partial + "' '" +
                               QFile::encodeName(argsFile()) + "'\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString argsFile() const { return path("args.txt"); }
    QByteArray argumentsOnceStarted() const
    {
        return QTest::qWaitFor([&] { return QFile::exists(argsFile()); }, 5000) ? readFile(argsFile()) : QByteArray();
    }
    // Bin empty, Notes's folder there, nothing started yet.
    void reset() const
    {
        QDir(path("bin")).removeRecursively();
        QDir().mkpath(path("bin"));
        QDir().mkpath(path("notes-home"));
        QFile::remove(argsFile());
    }

private:
    TestDesktop()
    {
        for (const char* folder : {"bin", "data/applications", "config"})
            QDir().mkpath(path(QString::fromLatin1(folder)));
        addProgram(path("notes"));
        writeFile(path("data/applications/notes.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Notes\nMimeType=text/plain;\nExec=\"" +
                      QFile::encodeName(path("notes")) + "\" --from-desktop %f\nPath=" +
                      QFile::encodeName(path("notes-home")) + "\n");
        qputenv("XDG_DATA_HOME", QFile::encodeName(path("data")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(path("system")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path("config")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(path("config-system")));
        qputenv("PATH", QFile::encodeName(path("bin")));
    }

    QTemporaryDir root_;
};

// Before main: before anything in the process asks the desktop.
const bool kDesktopReady = (TestDesktop::get(), true);

struct TSFilePreview : ::testing::Test {
    const TestDesktop& desktop = TestDesktop::get();
    Ref<ITSFile> f = quillset::newTSFile();

    void SetUp() override { desktop.reset(); }
};

} // namespace

TEST_F(TSFilePreview, StartsTheDesktopsPlainTextEditorWithTheFileAsOneArgument)
{
    desktop.setNotesDefault(true);
    desktop.addProgram(desktop.path("bin/gedit")); // a well-known editor, which comes second
    f->FileName(QStringLiteral("/routes/my route/-x.eng"));
    f->Preview();
    EXPECT_EQ(desktop.argumentsOnceStarted(), QByteArray("--from-desktop\n/routes/my route/-x.eng\n"));
}

TEST_F(TSFilePreview, WithoutADesktopEditorAWellKnownOneStartsWithTheFileAsOneArgument)
{
    desktop.setNotesDefault(false);
    desktop.addProgram(desktop.path("bin/gedit"));
    f->FileName(QStringLiteral("/routes/my route/-x.eng"));
    f->Preview();
    EXPECT_EQ(desktop.argumentsOnceStarted(), QByteArray("/routes/my route/-x.eng\n"));
}

TEST_F(TSFilePreview, AnEditorThatDoesNotStartIsFileNotFoundWithItsReason)
{
    desktop.setNotesDefault(true);
    QDir(desktop.path("notes-home")).removeRecursively();
    f->FileName(QStringLiteral("/routes/-x.eng"));
    try {
        f->Preview();
        ADD_FAILURE() << "started";
    } catch (const pc::ComponentError& e) {
        EXPECT_EQ(e.number(), pc::kErrFileNotFound);
        EXPECT_TRUE(e.description().startsWith("\"Notes\" could not be started to open \"-x.eng\".\n\n"))
            << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(desktop.path("notes-home"))) << "the desktop's reason";
    }
}

TEST_F(TSFilePreview, NoEditorIsFileNotFound)
{
    desktop.setNotesDefault(false);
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
