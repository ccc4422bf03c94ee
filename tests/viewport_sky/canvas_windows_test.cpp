#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/component/component_registry.h"
#include "support/scripted_prompts.h"
#include "viewport/canvas/canvas_about_window.h"
#include "viewport/canvas/canvas_options_window.h"

using namespace orbicam;

namespace {

// A control's options as plain values; records each fog set-up and the order of the assignments.
struct FakeCanvas : CanvasOptionsTarget {
    float fogFactor_ = 0.08f;
    bool showFPS_ = false, tripleBuffer_ = false, anisotropic_ = false, antiAlias_ = false;
    bool sky_ = false, jpg_ = false, device = false, anisotropyCap = true, twoSamplesCap = true;
    int fog_ = 0;
    QStringList calls;

    float fogFactor() const override { return fogFactor_; }
    void setFogFactor(float v) override { fogFactor_ = v; calls << "fogFactor"; }
    bool showFPS() const override { return showFPS_; }
    void setShowFPS(bool on) override { showFPS_ = on; calls << "showFPS"; }
    bool tripleBuffer() const override { return tripleBuffer_; }
    void setTripleBuffer(bool on) override { tripleBuffer_ = on; calls << "tripleBuffer"; }
    bool anisotropicFilter() const override { return anisotropic_; }
    void setAnisotropicFilter(bool on) override { anisotropic_ = on; calls << "anisotropicFilter"; }
    bool AntiAlias() const override { return antiAlias_; }
    void setAntiAlias(bool on) override { antiAlias_ = on; calls << "AntiAlias"; }
    int fog() const override { return fog_; }
    void setFog(int mode) override { fog_ = mode; calls << "fog"; }
    bool sky() const override { return sky_; }
    void setSky(bool on) override { sky_ = on; calls << "sky"; }
    bool screenshotSaveAsJpg() const override { return jpg_; }
    void setScreenshotSaveAsJpg(bool on) override { jpg_ = on; calls << "screenshotSaveAsJpg"; }
    bool hasDevice() const override { return device; }
    void SetupPixelFog(int mode, float factor) override
    {
        calls << QStringLiteral("SetupPixelFog %1 %2").arg(mode).arg(double(factor));
    }
    bool adapterHasAnisotropy() const override { return anisotropyCap; }
    bool adapterHasFullScreenTwoSamples() const override { return twoSamplesCap; }
};

struct LoadedOptions {
    FakeCanvas canvas;
    frmOptions window;
    explicit LoadedOptions(void (*setUp)(FakeCanvas&) = nullptr)
    {
        if (setUp)
            setUp(canvas);
        window.sf = &canvas;
        window.Form_Load();
    }
};

TEST(CanvasOptionsWindow, LoadsTheControlsOptions)
{
    LoadedOptions o([](FakeCanvas& c) {
        c.fogFactor_ = 0.15f;
        c.showFPS_ = true;
        c.anisotropic_ = true;
        c.fog_ = 2;
        c.jpg_ = true;
    });
    EXPECT_EQ(o.window.windowTitle(), "Viewport 3D Options");
    EXPECT_EQ(o.window.txtPC->text(), "15");
    EXPECT_TRUE(o.window.txtPC->isEnabled());
    EXPECT_EQ(o.window.cmbFog->currentIndex(), 2);
    EXPECT_TRUE(o.window.chk[frmOptions::ShowFrameRate]->isChecked());
    EXPECT_FALSE(o.window.chk[frmOptions::TripleBuffer]->isChecked());
    EXPECT_TRUE(o.window.chk[frmOptions::Anisotropic]->isChecked());
    EXPECT_FALSE(o.window.chk[frmOptions::Sky]->isChecked());
    EXPECT_TRUE(o.window.chk[frmOptions::SaveAsJpg]->isChecked());

    LoadedOptions plain;
    EXPECT_EQ(plain.window.txtPC->text(), "8");
    // No fog: the percentage has nothing to set until a mode is chosen.
    EXPECT_FALSE(plain.window.txtPC->isEnabled());
    plain.window.cmbFog->setCurrentIndex(1);
    EXPECT_TRUE(plain.window.txtPC->isEnabled());
}

TEST(CanvasOptionsWindow, BoxesOfFeaturesTheAdapterLacksAreDisabledButKeepTheirMark)
{
    LoadedOptions o([](FakeCanvas& c) {
        c.anisotropyCap = false;
        c.twoSamplesCap = false;
        c.antiAlias_ = true;
    });
    EXPECT_FALSE(o.window.chk[frmOptions::Anisotropic]->isEnabled());
    EXPECT_FALSE(o.window.chk[frmOptions::AntiAliasing]->isEnabled());
    EXPECT_TRUE(o.window.chk[frmOptions::AntiAliasing]->isChecked());
    EXPECT_TRUE(o.window.chk[frmOptions::TripleBuffer]->isEnabled());
    LoadedOptions capable;
    EXPECT_TRUE(capable.window.chk[frmOptions::Anisotropic]->isEnabled());
    EXPECT_TRUE(capable.window.chk[frmOptions::AntiAliasing]->isEnabled());
}

TEST(CanvasOptionsWindow, ApplyWritesEveryOptionInOrderThenSetsUpFogOnADevice)
{
    LoadedOptions o([](FakeCanvas& c) { c.device = true; });
    o.window.txtPC->setText("5");
    o.window.cmbFog->setCurrentIndex(1);
    o.window.chk[frmOptions::Sky]->setCheckState(Qt::PartiallyChecked); // grey counts as on
    o.window.chk[frmOptions::TripleBuffer]->setChecked(true);
    o.window.cmdApply->click();
    EXPECT_FLOAT_EQ(o.canvas.fogFactor_, 0.05f);
    EXPECT_EQ(o.canvas.fog_, 1);
    EXPECT_TRUE(o.canvas.sky_);
    EXPECT_TRUE(o.canvas.tripleBuffer_);
    EXPECT_EQ(o.canvas.calls, (QStringList{"fogFactor", "showFPS", "tripleBuffer", "anisotropicFilter", "AntiAlias",
                                           "fog", "sky", "screenshotSaveAsJpg", "SetupPixelFog 1 0.05"}));
    // Without a device the options are only stored.
    LoadedOptions bare;
    bare.window.cmdApply->click();
    EXPECT_FALSE(bare.canvas.calls.join(' ').contains("SetupPixelFog"));
    // An empty box leaves the density as it was and applies the rest.
    bare.window.txtPC->clear();
    bare.canvas.calls.clear();
    bare.window.cmdApply->click();
    EXPECT_FLOAT_EQ(bare.canvas.fogFactor_, 0.08f);
    EXPECT_EQ(bare.canvas.calls.first(), "showFPS");
    // A fog mode the list does not name stays as it is.
    LoadedOptions odd([](FakeCanvas& c) { c.fog_ = 3; });
    EXPECT_EQ(odd.window.cmbFog->currentIndex(), -1);
    odd.window.cmdApply->click();
    EXPECT_EQ(odd.canvas.fog_, 3);
    EXPECT_FALSE(odd.canvas.calls.contains("fog"));
}

TEST(CanvasOptionsWindow, PercentageBoxTakesDigitsAndEditingKeysOnly)
{
    LoadedOptions o([](FakeCanvas& c) { c.fog_ = 1; c.fogFactor_ = 0.12f; });
    QLineEdit* box = o.window.txtPC;
    box->setFocus();
    box->end(false);
    QTest::keyClicks(box, "a3-x.");
    EXPECT_EQ(box->text(), "123");
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "12");
}

TEST(CanvasOptionsWindow, CancelAfterApplyKeepsTheAppliedValuesAndOkApplies)
{
    LoadedOptions o;
    o.window.chk[frmOptions::ShowFrameRate]->setChecked(true);
    o.window.cmdApply->click();
    o.window.chk[frmOptions::Sky]->setChecked(true);
    o.window.cmdCancel->click();
    EXPECT_EQ(o.window.result(), QDialog::Rejected);
    EXPECT_TRUE(o.canvas.showFPS_);
    EXPECT_FALSE(o.canvas.sky_);

    LoadedOptions ok;
    ok.window.chk[frmOptions::Sky]->setChecked(true);
    ok.window.cmdOK->click();
    EXPECT_EQ(ok.window.result(), QDialog::Accepted);
    EXPECT_TRUE(ok.canvas.sky_);
}

// Points the component registry at a temporary file for one test.
class CanvasAboutWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        qputenv(platform::component::kRegistryFileVariable, QFile::encodeName(dir_.filePath("components.ini")));
    }
    void TearDown() override { qunsetenv(platform::component::kRegistryFileVariable); }
    void registerValue(const QString& key, const QString& value)
    {
        QSettings registry(platform::component::registryFilePath(), QSettings::IniFormat);
        registry.setValue(key, value);
        registry.sync();
    }
    QTemporaryDir dir_;
};

TEST_F(CanvasAboutWindowTest, LoadShowsCaptionVersionTitleAndCredits)
{
    EXPECT_EQ(versionLine({1, 0, 58}), "Version 1.0.58");
    frmAbout about;
    about.Form_Load();
    EXPECT_EQ(about.windowTitle(), "About sfCanvas OCX");
    EXPECT_EQ(about.lblVersion->text(), versionLine(libraryVersion()));
    EXPECT_TRUE(about.lblTitle->text().startsWith("sfCanvas Control\n"));
    EXPECT_TRUE(about.lblDisclaimer->text().startsWith("My thanks to:\n"));
    EXPECT_EQ(about.lblDisclaimer->text().count('\n'), 3);
    EXPECT_TRUE(about.lblDescription->text().startsWith(" This basic 3D viewport control"));
}

TEST_F(CanvasAboutWindowTest, WithoutARegisteredProgramSystemInfoIsUnavailable)
{
    ScriptedPromptsScope prompts;
    prompts->messageAnswers = {platform::vbOK};
    frmAbout about;
    QStringList started;
    about.setProgramStarter([&](const QString& p) { started << p; return true; });
    about.cmdSysInfo->click();
    EXPECT_TRUE(started.isEmpty());
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].text, "System Information Is Unavailable At This Time");
    EXPECT_EQ(prompts->asked[0].title, "Lumarch");
    EXPECT_EQ(prompts->asked[0].style, platform::vbOKOnly);
}

TEST_F(CanvasAboutWindowTest, RegisteredProgramIsStartedAndTheWindowStaysOpen)
{
    // The second place to look: a folder that holds the program.
    const QString program = dir_.filePath("MSINFO32.EXE");
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\ntouch \"$0.ran\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    registerValue("HKEY_LOCAL_MACHINE/SOFTWARE/Microsoft/Shared Tools Location/MSINFO", dir_.path());
    QString value;
    EXPECT_TRUE(frmAbout::GetKeyValue(kHKeyLocalMachine, "software\\microsoft\\shared tools location", "msinfo", value));
    EXPECT_EQ(value, dir_.path());
    EXPECT_FALSE(frmAbout::GetKeyValue(kHKeyLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", value));
    EXPECT_TRUE(value.isEmpty());

    frmAbout about;
    about.show();
    about.cmdSysInfo->click();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(program + ".ran"), 5000);
    EXPECT_TRUE(about.isVisible());

    // The first place wins; a program that cannot start is unavailable.
    registerValue("HKEY_LOCAL_MACHINE/SOFTWARE/Microsoft/Shared Tools/MSINFO/PATH", dir_.filePath("missing"));
    ScriptedPromptsScope prompts;
    prompts->messageAnswers = {platform::vbOK};
    about.cmdSysInfo->click();
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].text, "System Information Is Unavailable At This Time");
}

} // namespace

TEST_F(CanvasAboutWindowTest, TheLibraryHasOneAboutWindow)
{
    const auto aboutWindows = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmAbout*>(w) && w->isVisible())
                ++n;
        return n;
    };
    int seenWhileOpen = -1;
    // Once it is up, a host asks for it again; then the user presses OK on whatever is open.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            seenWhileOpen = aboutWindows();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* about = qobject_cast<frmAbout*>(w); about && about->isVisible())
                    about->cmdOK->click();
        });
        frmAbout::showAbout();
    });
    frmAbout::showAbout();
    EXPECT_EQ(seenWhileOpen, 1);
    EXPECT_EQ(aboutWindows(), 0) << "OK unloads it";

    // Shown again, it is loaded afresh.
    QString caption;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* about = qobject_cast<frmAbout*>(w); about && about->isVisible()) {
                caption = about->windowTitle();
                about->cmdOK->click();
            }
    });
    frmAbout::showAbout();
    EXPECT_EQ(caption, "About sfCanvas OCX");
}
