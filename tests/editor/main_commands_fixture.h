/*
 * Shared fixture for the command tests. It builds a vehicle definition, an XML box and a status
 * bar with an "xml" panel, and wires them into the CommandTarget that the Run commands receive.
 * Its newVehicle callback counts resets, so a test can tell whether a command started a new
 * vehicle.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/editor/main_commands.h"
#include "app/vehicle/settings.h"
#include "app/vehicle/vehicle_definition.h"
#include "platform/gui/controls/rich_edit.h"
#include "platform/gui/controls/status_bar.h"
#include "support/scripted_prompts.h"

// The pieces of a main window that the commands work on, a scratch folder, scripted answers, and
// the program-wide settings put back afterwards.
class MainCommandsTest : public ::testing::Test {
protected:
    MainCommandsTest()
    {
        vehicle.reset();
        statusBar.addPanel(QStringLiteral("xml"), platform::StatusBar::Text, QString(), -1, 0);
        target.owner = nullptr;
        target.vehicle = &vehicle;
        target.xmlBox = &xmlBox;
        target.statusBar = &statusBar;
        target.newVehicle = [this] {
            ++resets;
            vehicle.reset();
            xmlBox.setText(QString());
        };
    }
    ~MainCommandsTest() override { editor::Settings() = savedSettings_; }

    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }

    static QByteArray contents(const QString& file)
    {
        QFile f(file);
        // A file that cannot be opened reads as "<unreadable>", so a failed expectation shows a
        // visible value and not an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    static void write(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        // An ASSERT in a void helper returns from the helper only; the calling test goes on but is
        // marked failed.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    QString internalName() const { return vehicle.text(QStringLiteral("txtInternalName")); }

    // Members are built in declaration order, so the copy is taken before any test changes the
    // settings; the destructor writes it back.
    editor::ProgramSettings savedSettings_ = editor::Settings();
    QTemporaryDir dir;
    editor::VehicleDefinition vehicle;
    platform::RichEdit xmlBox;
    platform::StatusBar statusBar;
    int resets = 0;
    editor::CommandTarget target;
    ScriptedPromptsScope prompts;
};
