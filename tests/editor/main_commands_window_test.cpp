#include <QFile>
#include <QLineEdit>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/editor/main_window.h"
#include "app/editor/options_window.h"
#include "app/vehicle/definition_file.h"
#include "app/vehicle/settings.h"
#include "platform/gui/controls/rich_edit.h"
#include "platform/gui/controls/status_bar.h"
#include "support/env_scope.h"
#include "support/scripted_prompts.h"

using editor::frmMain;

namespace {

// The window's buttons and menus reach the real commands: New, Generate and a save, end to end.
TEST(MainCommandsWindow, ToolbarAndSaveMenuRunTheCommands)
{
    const editor::ProgramSettings saved = editor::Settings();
    QTemporaryDir dir;
    frmMain window(platform::ProgramFolder());
    ScriptedPromptsScope prompts;
    window.definition().setText(QStringLiteral("txtInternalName"), QStringLiteral("EDITED  "));
    const QString file = dir.path() + QStringLiteral("/EDITED.xml");
    prompts->messageAnswers = {platform::vbYes};
    prompts->fileAnswers = {file};

    window.ctbMain_ButtonClick(4); // Generate
    const QString page = window.rtbXML()->text();
    EXPECT_TRUE(page.contains(QStringLiteral("EDITED  ")));
    EXPECT_TRUE(window.statusBar()->panelText(QStringLiteral("xml")).startsWith(QStringLiteral("XML (line ")));

    window.m_cSaveMenu_Click(3); // Save XML As
    QFile saved_xml(file);
    ASSERT_TRUE(saved_xml.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved_xml.readAll(), page.toLatin1().replace("\r", "\r\n") + "\r\n");
    EXPECT_EQ(prompts->asked.last().record.fileName, QStringLiteral("EDITED.xml"));

    window.ctbMain_ButtonClick(0); // New, answered Yes
    EXPECT_EQ(window.definition().text(QStringLiteral("txtInternalName")), QStringLiteral("NEW     "));
    EXPECT_TRUE(window.rtbXML()->text().isEmpty());
    editor::Settings() = saved;
}

// Texts of any length come through Open and Save Definition As whole, and typing adds to them: no
// box of the window cuts its text (a line edit cuts at 32,767 characters unless told otherwise).
TEST(MainCommandsWindow, LongTextsComeThroughOpenAndSaveDefinitionAsWhole)
{
    const editor::ProgramSettings saved = editor::Settings();
    QTemporaryDir dir;
    frmMain window(platform::ProgramFolder());
    ScriptedPromptsScope prompts;

    editor::VehicleDefinition source;
    source.reset();
    QList<editor::FieldRef> texts;
    for (const editor::FieldRef& r : editor::FieldOrder()) {
        if (r.def->kind != editor::FieldKind::Text || r.def->name == QLatin1String("txtCompatible"))
            continue;
        source.setText(r.def->name, r.index, QString(40000 + int(texts.size()), QChar(u'a' + int(texts.size() % 26))));
        texts << r;
    }
    source.setText(QStringLiteral("txtDescriptionUS"), QString(900000, u'U'));
    const QByteArray definition = editor::DefinitionFileBytes(source);
    const QString opened = dir.filePath(QStringLiteral("long.def"));
    const QString written = dir.filePath(QStringLiteral("again.def"));
    QFile file(opened);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(definition), definition.size());
    file.close();
    prompts->fileAnswers = {opened, written};

    window.ctbMain_ButtonClick(1); // Open
    for (const editor::FieldRef& r : texts) {
        const QString value = source.text(r.def->name, r.index);
        EXPECT_EQ(window.definition().text(r.def->name, r.index).size(), value.size()) << r.def->name.toStdString();
        // The sprite folder is too long to show shortened, so its box shows it in full.
        EXPECT_EQ(qobject_cast<QLineEdit*>(window.fieldControl(r.def->name, r.index))->text().size(), value.size())
            << r.def->name.toStdString();
    }

    window.m_cSaveMenu_Click(1); // Save Definition As
    QFile again(written);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_TRUE(again.readAll() == definition);

    auto* power = qobject_cast<QLineEdit*>(window.fieldControl(QStringLiteral("txtPower")));
    QTest::keyClick(power, Qt::Key_End);
    QTest::keyClicks(power, QStringLiteral("12"));
    EXPECT_EQ(window.definition().text(QStringLiteral("txtPower")), source.text(QStringLiteral("txtPower")) + "12");
    EXPECT_TRUE(prompts->asked.size() == 2) << "only the two file dialogs";
    editor::Settings() = saved;
}

// The folder the window is given holds the settings file it loads and the Options window saves,
// and the outside compiler that Save DAT As starts.
TEST(MainCommandsWindow, TheGivenProgramFolderHoldsTheSettingsAndTheCompiler)
{
    const editor::ProgramSettings saved = editor::Settings();
    QTemporaryDir dir;
    EnvScope tmpdir("TMPDIR", QFile::encodeName(dir.path()));
    const QString folder = dir.path() + QStringLiteral("/program/");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile settings(folder + QStringLiteral("plinthwork.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("DisplayBalloonTips=False\r\n");
    settings.close();

    frmMain window(folder);
    EXPECT_FALSE(editor::Settings().DisplayBalloonTips);
    EXPECT_EQ(editor::Settings().DefaultDATFolder, folder);

    ScriptedPromptsScope prompts;
    prompts->fileAnswers = {dir.path() + QStringLiteral("/MYLOCO.dat")};
    prompts->messageAnswers = {platform::vbOK};
    window.m_cSaveMenu_Click(4); // Save DAT As: there is no compiler in the folder
    ASSERT_EQ(prompts->asked.size(), 2);
    EXPECT_TRUE(prompts->asked[1].text.contains(folder + QStringLiteral("datsmith")));

    QTimer::singleShot(0, [] {
        if (auto* options = qobject_cast<editor::frmOptions*>(QApplication::activeModalWidget())) {
            options->balloonTipsBox()->click();
            options->okButton()->click();
        }
    });
    window.ctbMain_ButtonClick(8); // Options
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().startsWith("DisplayBalloonTips=True\r\n"));
    editor::Settings() = saved;
}

} // namespace
