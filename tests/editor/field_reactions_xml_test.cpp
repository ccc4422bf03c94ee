#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

#include "app/editor/main_window.h"
#include "app/editor/xml_handoff.h"
#include "platform/gui/controls/rich_edit.h"
#include "support/recorded_documents.h"

using editor::frmMain;

namespace {

// The XML page's buttons against a temporary folder of the test's own, with the desktop's opener
// replaced by one that records what it was asked.
class XmlHandoff : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid() && outside.isValid());
        savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    }
    void TearDown() override { qputenv("TMPDIR", savedTmp); }
    // The program's own folder below the system's temporary folder.
    QString inTmp(const QString& name) const
    {
        return QDir::toNativeSeparators(
            QDir(tmp.path()).filePath(QStringLiteral("plinthwork-%1/").arg(getuid()) + name));
    }
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    void click(const char* button) { qobject_cast<QPushButton*>(w.fieldControl(button))->click(); }

    QTemporaryDir tmp;
    QTemporaryDir outside;
    QByteArray savedTmp;
    RecordedDocuments documents;
    QList<OpenedDocument>& opened = documents.opened;
    frmMain w{platform::ProgramFolder(), nullptr, documents};
};

TEST_F(XmlHandoff, EditAndOpenWriteTheTextNamedAfterTheVehicle)
{
    // The default name; the text goes out in the 8-bit code page, its line breaks as the box has them.
    ASSERT_EQ(w.definition().text("txtInternalName"), "NEW     ");
    w.rtbXML()->setText(QStringLiteral("<object>\n  <name>Caf\u00e9</name>\n</object>"));
    click("cmdEditXML");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].verb, "Edit");
    EXPECT_EQ(opened[0].file, inTmp("NEW.xml"));
    EXPECT_EQ(contents(inTmp("NEW.xml")), QByteArray("<object>\r  <name>Caf\xe9</name>\r</object>\r\n"));

    // Open replaces the file; a name with blanks inside keeps them.
    w.definition().setText("txtInternalName", " A B    ");
    w.rtbXML()->setText("x");
    click("cmdOpenXML");
    click("cmdOpenXML");
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[2].verb, "Open");
    EXPECT_EQ(opened[2].file, inTmp("A B.xml"));
    EXPECT_EQ(contents(inTmp("A B.xml")), "x\r\n");

    // An empty name gives ".xml"; an empty page gives just the line end.
    w.definition().setText("txtInternalName", "");
    w.rtbXML()->setText("");
    click("cmdEditXML");
    EXPECT_EQ(opened.last().file, inTmp(".xml"));
    EXPECT_EQ(contents(inTmp(".xml")), "\r\n");
}

TEST_F(XmlHandoff, TheFileStaysInTheTemporaryFolder)
{
    const struct {
        QString name;
        const char* file;
    } cases[] = {
        {"../../etc/x", ".._.._etc_x.xml"},
        {QDir(outside.path()).filePath("x"), nullptr}, // an absolute path
        {"..", "...xml"},
        {"a\\b", "a\\b.xml"}, // a plain file name here
        {QStringLiteral("a") + QChar(0) + "b", "a_b.xml"},
    };
    for (const auto& c : cases) {
        opened.clear();
        w.definition().setText("txtInternalName", c.name);
        click("cmdEditXML");
        ASSERT_EQ(opened.size(), 1) << qPrintable(c.name);
        const QFileInfo written(opened[0].file);
        EXPECT_EQ(written.absolutePath(), QFileInfo(inTmp(QString())).absolutePath()) << qPrintable(c.name);
        EXPECT_TRUE(written.isFile());
        if (c.file)
            EXPECT_EQ(written.fileName(), c.file);
    }
    EXPECT_TRUE(QDir(outside.path()).isEmpty());

    // A link planted at the file's place is replaced, not written through.
    const QString target = QDir(outside.path()).filePath("victim.txt");
    QFile victim(target);
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.write("keep");
    victim.close();
    ASSERT_TRUE(QFile::link(target, inTmp("LINKED.xml")));
    w.definition().setText("txtInternalName", "LINKED  ");
    w.rtbXML()->setText("new");
    click("cmdEditXML");
    EXPECT_EQ(contents(target), "keep");
    EXPECT_FALSE(QFileInfo(inTmp("LINKED.xml")).isSymLink());
    EXPECT_EQ(contents(inTmp("LINKED.xml")), "new\r\n");
}

TEST_F(XmlHandoff, NothingIsOpenedWhenTheFileCannotBeWritten)
{
    ASSERT_TRUE(QDir().mkpath(inTmp("BUSY.xml"))); // a folder in the file's place
    w.definition().setText("txtInternalName", "BUSY");
    click("cmdEditXML");
    EXPECT_TRUE(opened.isEmpty());

    qputenv("TMPDIR", QFile::encodeName(QDir(tmp.path()).filePath("missing")));
    w.definition().setText("txtInternalName", "NEW");
    click("cmdOpenXML");
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
