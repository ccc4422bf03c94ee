#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/editor/main_window.h"
#include "app/vehicle/settings.h"
#include "platform/gui/controls/rich_edit.h"
#include "platform/gui/controls/status_bar.h"
#include "support/scripted_prompts.h"

using editor::frmMain;

namespace {

// The window's buttons and menus reach the real commands: New, Generate and a save, end to end.
TEST(MainCommandsWindow, ToolbarAndSaveMenuRunTheCommands)
{
    const editor::ProgramSettings saved = editor::Settings();
    QTemporaryDir dir;
    frmMain window;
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

} // namespace
