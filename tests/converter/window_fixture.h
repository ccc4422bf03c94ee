#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "app/converter/converter_window.h"
#include "platform/settings_store.h"
#include "platform/gui/controls/status_bar.h"
#include "scene_doubles.h"
#include "support/scripted_prompts.h"

namespace converter_test {

// The program's side of the converter: its folders, the dialog record and the About window.
struct ProgramSide {
    QString mstsFolder = QStringLiteral("/shapes/");
    QString graphicsFolder;
    platform::FileDialogRecord record;
    int aboutShown = 0;

    converter::ConverterServices services()
    {
        converter::ConverterServices s;
        s.getMSTSFolder = [this] { return mstsFolder; };
        s.setMSTSFolder = [this](const QString& folder) { mstsFolder = folder; };
        s.getDefaultGraphicsFolder = [this] { return graphicsFolder; };
        s.fileDialog = [this]() -> platform::FileDialogRecord& { return record; };
        s.showAbout = [this](QWidget*) { ++aboutShown; };
        return s;
    }
};

// A converter window on recording doubles, with a settings store and folders of its own.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv(platform::kSettingsStoreVariable, dir.filePath(QStringLiteral("store.txt")).toLocal8Bit());
        program.graphicsFolder = dir.path() + QStringLiteral("/gfx/");
        QDir().mkpath(program.graphicsFolder);
        shapeFile = dir.filePath(QStringLiteral("shapes/Loco.S"));
        QDir().mkpath(dir.filePath(QStringLiteral("shapes")));
        QFile(shapeFile).open(QIODevice::WriteOnly);
        window = std::make_unique<converter::frmMSTS2Tarnwick>(
            Owner(), program.services(),
            [this](QWidget* parent) {
                auto v = std::make_unique<RecordingViewer>(parent);
                viewer = v.get();
                return v;
            },
            // Each frame is saved at once: the doubles have nothing to settle.
            RecordingModels(models), std::chrono::milliseconds(0));
    }

    void TearDown() override
    {
        window.reset();
        qunsetenv(platform::kSettingsStoreVariable);
    }

    // The window that owns the converter; none unless a fixture gives one.
    virtual QWidget* Owner() { return nullptr; }

    // Opens the shape through the scripted dialog.
    void Open(const QString& path)
    {
        ScriptedPromptsScope prompts;
        prompts->fileAnswers = {path};
        window->ctbMSTS_ButtonClick(0);
    }

    QString Panel(const char* key) const
    {
        return window->statusBar()->panelText(QString::fromLatin1(key));
    }

    QString LastScreenShot() const
    {
        return platform::GetSetting(QStringLiteral("norvane"), QStringLiteral("LUMARCH"), QStringLiteral("lastscreenshot"));
    }

    QTemporaryDir dir;
    ProgramSide program;
    QString shapeFile;
    std::shared_ptr<ModelLog> models = std::make_shared<ModelLog>();
    RecordingViewer* viewer = nullptr;
    std::unique_ptr<converter::frmMSTS2Tarnwick> window;
};

} // namespace converter_test
