#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/settings_store.h"
#include "second_program.h"
#include "sky_device_fixture.h"
#include "support/scripted_prompts.h"
#include "viewport/screenshot/screenshot_file.h"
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

TEST_F(ScreenshotWriterTest, ALocationThatCannotBeLookedUpIsReportedOnceAndReplacedByTheLibraryFolder)
{
    ScriptedPromptsScope prompts;
    prompts->messageAnswers = {platform::vbOK};
    // A folder name longer than the file system allows.
    const QString unreachable = dir_.filePath(QString(300, 'x') + "/out/ship/");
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

// An export whose folder could not be made: finding nothing is no failure, so no message, no file
// anywhere, and the number goes on.
TEST_F(ScreenshotWriterTest, AFolderThatIsNotThereGetsNoFileAndNoMessage)
{
    for (const char* missing : {"out/gone/", "gone/out/ship/", "sky.png/out/"}) {
        location_ = dir_.filePath(missing);
        ASSERT_EQ(save(), D3D_OK) << missing;
        ASSERT_EQ(save(true), D3D_OK) << missing;
        EXPECT_EQ(location_, dir_.filePath(missing));
    }
    EXPECT_EQ(stored(), "6");
    QStringList pictures;
    QDirIterator it(dir_.path(), {"*.bmp", "*.jpg"}, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        pictures << it.next();
    EXPECT_EQ(pictures, QStringList());
    EXPECT_FALSE(QFile::exists(dir_.filePath("lib000.bmp")));
}

TEST(ScreenshotFolder, WhatALookUpFinds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("out"));
    QFile(dir.filePath("file")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(dir.filePath("loop-b"), dir.filePath("loop-a")));
    ASSERT_TRUE(QFile::link(dir.filePath("loop-a"), dir.filePath("loop-b")));
    const QString name255(255, 'n');
    const struct {
        QString prefix;
        ScreenshotFolder found;
    } cases[] = {
        {dir.filePath("out/"), ScreenshotFolder::Present},
        {dir.filePath("out/view"), ScreenshotFolder::Present},
        {dir.filePath("out"), ScreenshotFolder::Present}, // files out000.bmp … beside the folder
        {QStringLiteral("view"), ScreenshotFolder::Present}, // the current folder
        {QStringLiteral("/view"), ScreenshotFolder::Present},
        {dir.filePath("gone/"), ScreenshotFolder::Missing},
        {dir.filePath("gone/deeper/view"), ScreenshotFolder::Missing},
        {dir.filePath("file/"), ScreenshotFolder::Missing},
        {dir.filePath("file/deeper/"), ScreenshotFolder::Missing},
        {dir.filePath("out/") + QChar(0) + "x", ScreenshotFolder::LookUpFailed},
        {dir.filePath(name255 + "x/"), ScreenshotFolder::LookUpFailed},
        {dir.filePath("out/" + name255.left(249)), ScreenshotFolder::LookUpFailed}, // with 000.bmp: 256
        {dir.filePath("out/" + name255.left(248)), ScreenshotFolder::Present},
        {dir.filePath("loop-a/"), ScreenshotFolder::LookUpFailed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lookUpScreenshotFolder(c.prefix), c.found) << c.prefix.left(80).toStdString();

    // Permissions do not stop root.
    if (::geteuid() != 0) {
        ASSERT_TRUE(QDir(dir.path()).mkpath("closed/inner"));
        ASSERT_TRUE(QFile::setPermissions(dir.filePath("closed"), QFile::WriteOwner | QFile::ExeOwner));
        EXPECT_EQ(lookUpScreenshotFolder(dir.filePath("closed/")), ScreenshotFolder::LookUpFailed); // no listing
        EXPECT_EQ(lookUpScreenshotFolder(dir.filePath("closed/inner/")), ScreenshotFolder::Present);
        ASSERT_TRUE(QFile::setPermissions(dir.filePath("closed"), QFile::ReadOwner | QFile::WriteOwner));
        EXPECT_EQ(lookUpScreenshotFolder(dir.filePath("closed/inner/")), ScreenshotFolder::LookUpFailed); // no search
        EXPECT_EQ(lookUpScreenshotFolder(dir.filePath("closed/gone/")), ScreenshotFolder::LookUpFailed);
        QFile::setPermissions(dir.filePath("closed"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// A JPEG that cannot be written keeps the bitmap it was to replace, and leaves no part of itself.
TEST_F(ScreenshotWriterTest, AJpegThatCannotBeWrittenKeepsTheBitmap)
{
    const QString jpeg = location_ + "000.jpg";
    ASSERT_TRUE(QDir().mkdir(jpeg));
    ASSERT_EQ(save(true), D3D_OK);
    EXPECT_TRUE(QFileInfo(jpeg).isDir());
    EXPECT_EQ(QImage(location_ + "000.bmp").size(), QSize(SkyDevice::kWidth, SkyDevice::kHeight));
    EXPECT_EQ(stored(), "1");
    EXPECT_EQ(QDir(location_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"000.bmp", "000.jpg"}));

    if (::geteuid() != 0) { // permissions do not stop root
        QFile readOnly(location_ + "001.jpg");
        ASSERT_TRUE(readOnly.open(QIODevice::WriteOnly));
        readOnly.write("old picture");
        readOnly.close();
        ASSERT_TRUE(readOnly.setPermissions(QFile::ReadOwner));
        ASSERT_EQ(save(true), D3D_OK);
        EXPECT_TRUE(QFile::exists(location_ + "001.bmp"));
        ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
        EXPECT_EQ(readOnly.readAll(), "old picture");
    }
}

// The disk fills while the JPEG is written (a file size limit stands in for it): no JPEG and no
// temporary file are left, and the bitmap stays.
TEST(BmpToJpeg, AWriteCutShortLeavesNoFile)
{
    QTemporaryDir dir;
    QImage picture(64, 64, QImage::Format_RGB888);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 4, (x * y) % 256));
    const QString bitmap = dir.filePath("000.bmp"), jpeg = dir.filePath("000.jpg");
    ASSERT_TRUE(picture.save(bitmap, "BMP"));
    ASSERT_TRUE(BmpToJpeg(bitmap, jpeg, 95));
    const QByteArray whole = [&] {
        QFile f(jpeg);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_GT(whole.size(), 2048);

    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    struct rlimit limited = before;
    limited.rlim_cur = 1024;
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool written = BmpToJpeg(bitmap, jpeg, 50);
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    QFile f(jpeg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), whole); // the older JPEG, untouched
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"000.bmp", "000.jpg"}));
}

// When the number cannot be stored, each screenshot takes the first name not yet used instead of
// writing over the first file again and again.
TEST_F(ScreenshotWriterTest, WithAStoreThatCannotBeWrittenNoPictureIsWrittenOver)
{
    ASSERT_TRUE(QDir().mkdir(dir_.filePath("store.txt"))); // a folder where the store's file belongs
    QFile old(location_ + "000.bmp");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an earlier picture");
    old.close();
    ASSERT_EQ(save(), D3D_OK);
    ASSERT_EQ(save(), D3D_OK);
    QFile jpeg(location_ + "003.jpg");
    ASSERT_TRUE(jpeg.open(QIODevice::WriteOnly));
    jpeg.close();
    ASSERT_EQ(save(true), D3D_OK); // 003 is taken by its JPEG
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "an earlier picture");
    EXPECT_EQ(QDir(location_).entryList(QDir::Files),
              QStringList({"000.bmp", "001.bmp", "002.bmp", "003.jpg", "004.jpg"}));
    EXPECT_EQ(QFileInfo(jpeg).size(), 0);
}

// Two programs save screenshots into one folder at the same time, numbered from one store: no
// number is used twice, so no picture is lost.
TEST_F(ScreenshotWriterTest, ProgramsSavingAtOnceNeverShareANumber)
{
    constexpr int kEach = 60;
    if (!secondProgramRole().isEmpty()) {
        const QStringList role = secondProgramRole().split('\n');
        qputenv(platform::kSettingsStoreVariable, QFile::encodeName(role[0]));
        location_ = role[1];
        arriveAndWait(role[2], role[3]);
        for (int n = 0; n < kEach; ++n)
            ASSERT_EQ(save(), D3D_OK);
        return;
    }
    const QString role = dir_.filePath("store.txt") + '\n' + location_ + '\n' + dir_.path() + '\n';
    const auto first = startSecondProgram(role + "first");
    const auto second = startSecondProgram(role + "second");
    releaseWhenAllArrived(dir_.path(), 2);
    expectPlayedItsPart(*first);
    expectPlayedItsPart(*second);
    EXPECT_EQ(QDir(location_).entryList(QDir::Files).size(), 2 * kEach);
    EXPECT_EQ(stored(), QString::number(2 * kEach));
}

TEST_F(ScreenshotWriterTest, WithoutADeviceTheCallerHearsOfItAndTheNumberStays)
{
    platform::SaveSetting("Norvane", "Lumarch", "LastScreenshot", "9");
    EXPECT_TRUE(FAILED(saveScreenshot(nullptr, location_, false, dir_.filePath("lib"), nullptr)));
    EXPECT_EQ(stored(), "9");
}

} // namespace
