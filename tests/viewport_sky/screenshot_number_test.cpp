/*
 * Tests turning stored text into a sixteen-bit screenshot number, building file names from it, and
 * keeping it in the settings store. The cases show that halves round to even (7.5 gives 8, 6.5
 * gives 6), that text out of range or unreadable gives 0, and that names pad the number to three
 * characters and keep its last three.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/settings_store.h"
#include "viewport/screenshot/screenshot_number.h"

using namespace orbicam;

TEST(ScreenshotNumber, StoredTextReadsAsASixteenBitNumber)
{
    const struct {
        const char* text;
        int number;
    } cases[] = {
        {"7", 7},   {" 42 ", 42},     {"-5", -5},  {"32767", 32767}, {"-32768", -32768},
        {"7.5", 8}, {"6.5", 6},       {"32768", 0}, {"-32769", 0},  {"seven", 0},
        {"", 0},    {"1e400", 0},     {"nan", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(screenshotNumberFromText(QString::fromLatin1(c.text)), c.number) << c.text;
}

TEST(ScreenshotNumber, FileNameTakesTheLastThreeCharacters)
{
    const struct {
        int n;
        const char* name;
    } cases[] = {{0, "000"}, {7, "007"}, {42, "042"}, {123, "123"}, {1000, "000"}, {-5, "0-5"}, {-32768, "768"}};
    for (const auto& c : cases)
        EXPECT_EQ(screenshotBaseName(QStringLiteral("/out/ship/"), std::int16_t(c.n)),
                  QStringLiteral("/out/ship/") + QLatin1String(c.name))
            << c.n;
    // The number wraps past 32767 instead of overflowing.
    EXPECT_EQ(nextScreenshotNumber(32767), -32768);
    EXPECT_EQ(nextScreenshotNumber(-1), 0);
}

TEST(ScreenshotNumber, WrittenUnderAnyCaseReadsBack)
{
    QTemporaryDir dir;
    // A fresh temporary store holds no number yet, so the first read gives 0.
    qputenv(platform::kSettingsStoreVariable, QFile::encodeName(dir.filePath("s.txt")));
    EXPECT_EQ(readScreenshotNumber(), 0);
    // The converter's spelling of the key.
    platform::SaveSetting("Norvane", "Lumarch", "LastScreenShot", "5");
    EXPECT_EQ(readScreenshotNumber(), 5);
    storeScreenshotNumber(6);
    // Reading under other letter case finds the key the converter spelled.
    EXPECT_EQ(platform::GetSetting("NORVANE", "lumarch", "LASTSCREENSHOT"), "6");
    qunsetenv(platform::kSettingsStoreVariable);
}
