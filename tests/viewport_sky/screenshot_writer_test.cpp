#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/settings_store.h"
#include "sky_device_fixture.h"
#include "support/scripted_prompts.h"
#include "viewport/screenshot/screenshot_number.h"
#include "viewport/screenshot/screenshot_writer.h"

using namespace d3d;
using namespace orbicam;

namespace {

// A presented frame on real OpenGL (the sky at noon, so every pixel row differs), the settings
// store in a temporary folder, and an output folder.
class ScreenshotWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        qputenv(platform::kSettingsStoreVariable, QFile::encodeName(dir_.filePath("store.txt")));
        ASSERT_TRUE(QDir(dir_.path()).mkpath("out/ship"));
        ASSERT_TRUE(QDir(dir_.path()).mkpath("lib"));
        location_ = dir_.filePath("out/ship") + '/';
        ASSERT_TRUE(dev_.device);
        dev_.lookAt({0, 0, 0}, {0, 0.84f, -1});
        // A picture of many colours, so that a misplaced row or channel shows.
        QImage picture(64, 64, QImage::Format_RGB32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                picture.setPixel(x, y, qRgb(x * 4, y * 4, 255 - x * 2));
        picture.save(dir_.filePath("sky.png"));
        ASSERT_EQ(sky_.build(dev_.device, dir_.filePath("sky.png"), QString(), SkyDevice::kHeight), D3D_OK);
        sky_.applySunLight(sunLightAt(500, 50), dev_.viewProjection.m, SkyDevice::kWidth, SkyDevice::kHeight);
        dev_.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF204060, 1.0f, 0);
        dev_.device->BeginScene();
        sky_.draw(dev_.device, 500, SkyDevice::kWidth, SkyDevice::kHeight, dev_.defaultMaterial, 0);
        dev_.device->EndScene();
        dev_.device->Present(nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override { qunsetenv(platform::kSettingsStoreVariable); }

    HRESULT save(bool jpg = false)
    {
        return saveScreenshot(dev_.device, location_, jpg, dir_.filePath("lib"), nullptr);
    }
    static QString stored()
    {
        return platform::GetSetting(kScreenshotApplication, kScreenshotSection, kScreenshotKey, "<none>");
    }

    QTemporaryDir dir_;
    QString location_;
    SkyDevice dev_{false};
    SkyDome sky_;
};

TEST_F(ScreenshotWriterTest, FileNumberComesFromTheSettingWhichAdvances)
{
    const struct {
        const char* setting; // nullptr: none stored yet
        const char* file;
        const char* next;
    } cases[] = {{"7", "007.bmp", "8"},        {"42", "042.bmp", "43"},      {"123", "123.bmp", "124"},
                 {"1000", "000.bmp", "1001"}, {nullptr, "000.bmp", "1"},   {"32767", "767.bmp", "-32768"},
                 {"-5", "0-5.bmp", "-4"},      {"text", "000.bmp", "1"}};
    for (const auto& c : cases) {
        QFile::remove(dir_.filePath("store.txt"));
        if (c.setting) // the converter's spelling of the key
            platform::SaveSetting("Norvane", "Lumarch", "LastScreenShot", c.setting);
        ASSERT_EQ(save(), D3D_OK);
        EXPECT_TRUE(QFile::exists(location_ + c.file)) << c.file;
        EXPECT_EQ(stored(), c.next) << c.file;
        QFile::remove(location_ + c.file);
    }
}

TEST_F(ScreenshotWriterTest, SavedBitmapIsTheLastFrameDrawnPixelForPixel)
{
    ASSERT_EQ(save(), D3D_OK);
    const QImage saved(location_ + "000.bmp");
    ASSERT_FALSE(saved.isNull());
    const QImage shown = dev_.device->PresentedImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(saved.size(), QSize(SkyDevice::kWidth, SkyDevice::kHeight));
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), shown);
    // The frame is no plain colour: the comparison means something.
    EXPECT_NE(shown.pixel(0, 0), shown.pixel(0, SkyDevice::kHeight - 1));
}

TEST_F(ScreenshotWriterTest, AsJpegOnlyABaselineJpegRemains)
{
    ASSERT_EQ(save(true), D3D_OK);
    EXPECT_FALSE(QFile::exists(location_ + "000.bmp"));
    QFile jpeg(location_ + "000.jpg");
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
    const QByteArray bytes = jpeg.readAll();
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8"));
    EXPECT_TRUE(bytes.contains("\xFF\xC0")); // baseline frame
    EXPECT_FALSE(bytes.contains("\xFF\xC2")); // no progressive frame
    const QImage image = QImage::fromData(bytes);
    EXPECT_EQ(image.size(), QSize(SkyDevice::kWidth, SkyDevice::kHeight));
    // Quality 95 keeps the picture close to the frame.
    const QImage shown = dev_.device->PresentedImage();
    const QColor a = image.pixelColor(40, 40), b = shown.pixelColor(40, 40);
    EXPECT_NEAR(a.red(), b.red(), 8);
    EXPECT_NEAR(a.blue(), b.blue(), 8);
    EXPECT_EQ(stored(), "1");
}

TEST_F(ScreenshotWriterTest, AnUnreachableLocationIsReportedOnceAndReplacedByTheLibraryFolder)
{
    ScriptedPromptsScope prompts;
    prompts->messageAnswers = {platform::vbOK};
    const QString unreachable = dir_.filePath("no-such-drive/out/ship/");
    location_ = unreachable;
    ASSERT_EQ(save(), D3D_OK);
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].text,
              "Screenshot location save error (" + unreachable + ")\nThis has been changed to " + dir_.filePath("lib"));
    EXPECT_EQ(prompts->asked[0].title, "Lumarch");
    EXPECT_EQ(prompts->asked[0].style, platform::vbOKOnly | platform::vbInformation);
    EXPECT_EQ(location_, dir_.filePath("lib"));
    EXPECT_TRUE(QFile::exists(dir_.filePath("lib000.bmp")));
    ASSERT_EQ(save(), D3D_OK);
    EXPECT_EQ(prompts->asked.size(), 1);
    EXPECT_TRUE(QFile::exists(dir_.filePath("lib001.bmp")));

    // A folder that exists but holds no file of the prefix is no failure.
    location_ = dir_.filePath("out/ship/view");
    ASSERT_EQ(save(), D3D_OK);
    EXPECT_EQ(prompts->asked.size(), 1);
    EXPECT_TRUE(QFile::exists(dir_.filePath("out/ship/view002.bmp")));
}

TEST_F(ScreenshotWriterTest, WithoutADeviceTheCallerHearsOfItAndTheNumberStays)
{
    platform::SaveSetting("Norvane", "Lumarch", "LastScreenshot", "9");
    EXPECT_TRUE(FAILED(saveScreenshot(nullptr, location_, false, dir_.filePath("lib"), nullptr)));
    EXPECT_EQ(stored(), "9");
}

} // namespace
