#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "simfile_test_util.h"
#include "support/env_scope.h"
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

// A desktop of the test's own, its application folders empty unless the test fills them, and a
// search path holding one folder: the editor found is the one the test puts there. The desktop's
// library reads these names when it is first asked, which each test process does once.
class TestDesktop {
public:
    TestDesktop()
        : data_("XDG_DATA_HOME", QFile::encodeName(path("data"))),
          dataDirs_("XDG_DATA_DIRS", QFile::encodeName(path("system"))),
          config_("XDG_CONFIG_HOME", QFile::encodeName(path("config"))),
          configDirs_("XDG_CONFIG_DIRS", QFile::encodeName(path("config-system"))),
          path_("PATH", QFile::encodeName(path("bin")))
    {
        for (const char* folder : {"bin", "data/applications", "config"})
            QDir().mkpath(path(QString::fromLatin1(folder)));
    }

    QString path(const QString& name) const { return QDir(root_.path()).filePath(name); }

    // A program that writes its arguments, one a line, to args.txt once it has them all.
    QString recordingProgram(const QString& name) const
    {
        const QString program = path("bin/" + name);
        const QByteArray partial = QFile::encodeName(path("args.tmp"));
        writeFile(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + partial + "'\n/bin/mv '" + partial + "' '" +
                               QFile::encodeName(argsFile()) + "'\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return program;
    }
    QString argsFile() const { return path("args.txt"); }
    QByteArray argumentsOnceStarted() const
    {
        return QTest::qWaitFor([&] { return QFile::exists(argsFile()); }, 5000) ? readFile(argsFile()) : QByteArray();
    }

private:
    QTemporaryDir root_;
    EnvScope data_, dataDirs_, config_, configDirs_, path_;
};

} // namespace

TEST(TSFilePreview, StartsTheDesktopsPlainTextEditorWithTheFileAsOneArgument)
{
    TestDesktop desktop;
    const QString program = desktop.recordingProgram(QStringLiteral("notes"));
    desktop.recordingProgram(QStringLiteral("gedit")); // a well-known editor, which comes second
    writeFile(desktop.path("data/applications/notes.desktop"),
              "[Desktop Entry]\nType=Application\nName=Notes\nMimeType=text/plain;\nExec=\"" +
                  QFile::encodeName(program) + "\" --from-desktop %f\n");
    writeFile(desktop.path("config/mimeapps.list"), "[Default Applications]\ntext/plain=notes.desktop;\n");

    Ref<ITSFile> f = quillset::newTSFile();
    f->FileName(QStringLiteral("/routes/my route/-x.eng"));
    f->Preview();
    EXPECT_EQ(desktop.argumentsOnceStarted(), QByteArray("--from-desktop\n/routes/my route/-x.eng\n"));
}

TEST(TSFilePreview, WithoutADesktopEditorAWellKnownOneStartsWithTheFileAsOneArgument)
{
    TestDesktop desktop;
    desktop.recordingProgram(QStringLiteral("gedit"));
    Ref<ITSFile> f = quillset::newTSFile();
    f->FileName(QStringLiteral("/routes/my route/-x.eng"));
    f->Preview();
    EXPECT_EQ(desktop.argumentsOnceStarted(), QByteArray("/routes/my route/-x.eng\n"));
}

TEST(TSFilePreview, NoEditorIsFileNotFound)
{
    TestDesktop desktop;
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
