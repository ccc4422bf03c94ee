// Names read from files, settings and folder listings that lead to a FIFO or a device. Opening a
// FIFO waits for a writer (or releases one that waits), opening a device may act on it, and a
// device reads without end: each reader takes such a name for a file it cannot read, at once,
// without opening it.
#include <QDir>
#include <QFile>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "app/editor/main_window.h"
#include "app/objectxml/object_xml_import.h"
#include "app/vehicle/definition_file.h"
#include "app/vehicle/settings.h"
#include "app/vehicle/settings_file.h"
#include "app/vehicle/sprite_columns.h"
#include "app/vehicle/sprite_list.h"
#include "app/vehicle/sprite_measure.h"
#include "app/vehicle/vehicle_definition.h"
#include "platform/component/component_registry.h"
#include "platform/component/server_module.h"
#include "platform/component/type_library.h"
#include "platform/d3d/d3dx8.h"
#include "platform/gui/controls/mp3_player.h"
#include "platform/gui/controls/rich_edit.h"
#include "platform/program_info.h"
#include "platform/settings_store.h"
#include "support/d3d/recording_device.h"
#include "support/deadline.h"
#include "support/open_watch.h"
#include "support/scripted_prompts.h"
#include "viewport/canvas/canvas_about_window.h"
#include "viewport/screenshot/screenshot_file.h"
#include "viewport/shape/sim_file.h"
#include "viewport/sky/decoded_picture.h"

namespace {

// Each reader call, and each Open-and-Generate run, gets this long under a Deadline.
constexpr std::chrono::seconds kLimit(10);

// The two link kinds are for the case where a reader checks only what the name itself is: one
// leads to a FIFO, the other to /dev/zero, which reads without end.
enum class Special { Fifo, LinkToFifo, LinkToDevice, Device };

// Each kind is tried against each of the 13 readers below, every pair in a fresh folder.
const struct {
    Special kind;
    const char* what;
} kSpecials[] = {
    {Special::Fifo, "a FIFO"},
    {Special::LinkToFifo, "a link to a FIFO"},
    {Special::LinkToDevice, "a link to /dev/zero"},
    {Special::Device, "a device"},
};

// Puts a special file of the kind at path, making its folder first. A device is one of its own
// (of /dev/null's kind), so that no other program's use of it is taken for the reader's; making
// one takes a privilege: without it, there is none.
bool makeSpecial(Special kind, const QString& path)
{
    // Makes folders such as sprites/ or sounds/ that a reader's place puts under the fresh folder.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case Special::Fifo: return ::mkfifo(name.constData(), 0600) == 0;
    case Special::LinkToFifo:
        // The FIFO takes the name plus ".fifo" in the same folder, and the name itself becomes a
        // symlink to it. If mkfifo fails, the && stops before the link.
        return ::mkfifo((name + ".fifo").constData(), 0600) == 0 &&
               ::symlink((name + ".fifo").constData(), name.constData()) == 0;
    case Special::LinkToDevice: return ::symlink("/dev/zero", name.constData()) == 0;
    // Fails without the privilege. The caller tolerates a failure for this kind only.
    case Special::Device: return ::mknod(name.constData(), S_IFCHR | 0600, ::makedev(1, 3)) == 0;
    }
    // Reached only for a value outside the enum.
    return false;
}

// A reader: where in a fresh folder the name it reads lies, and whether reading it gave the outcome
// of a file that cannot be read.
struct Reader {
    // Label for failure messages; the kind is appended to it.
    const char* what;
    // Returns the path this reader will read under the folder. Some places also point an
    // environment variable at it, which the fixture unsets afterwards.
    std::function<QString(const QString& folder)> place;
    // True when the reader acted as it does for a file it cannot read.
    std::function<bool(const QString& path)> cannotRead;
};

// Joins with one slash; QTemporaryDir::path has no trailing slash.
QString at(const QString& folder, const char* name)
{
    return folder + QLatin1Char('/') + QLatin1String(name);
}

// Restores what the readers of program-wide files point elsewhere.
class SpecialFiles : public ::testing::Test {
protected:
    // Unsets both variables that places set and gives back the settings the settings-file reader
    // changes, so later tests read their usual files.
    ~SpecialFiles() override
    {
        qunsetenv(platform::kSettingsStoreVariable);
        qunsetenv(platform::component::kRegistryFileVariable);
        editor::Settings() = savedSettings_;
    }
    // Copied when the test object is built, before any reader runs.
    editor::ProgramSettings savedSettings_ = editor::Settings();
};

TEST_F(SpecialFiles, EveryReaderTakesThemForFilesItCannotRead)
{
    // Shared by the two texture readers, which capture it by reference, so it must outlive the
    // readers array.
    const d3d::Direct3DDevice8Ptr device = d3d::CreateRecordingDevice(64, 64, false);
    ASSERT_TRUE(device);
    const Reader readers[] = {
        {"the sprite list", [](const QString& f) { return at(f, "sprites/1.png"); },
         [](const QString& p) { return editor::ReadSpriteList(QFileInfo(p).path() + QLatin1Char('/')).isEmpty(); }},
        {"the sprite reader", [](const QString& f) { return at(f, "1.png"); },
         [](const QString& p) {
             // Both the side reader and the column reader must fail on the same name.
             return !editor::ReadPictureSides(p, editor::kLargestSpriteSide) &&
                    !editor::ReadForegroundColumns(p, editor::kLargestSpriteSide);
         }},
        {"the sprite measure", [](const QString& f) { return at(f, "1.png"); },
         [](const QString& p) { return editor::GetSpriteWidth(p) == 1; }},
        {"the definition file", [](const QString& f) { return at(f, "car.def"); },
         [](const QString& p) {
             QString text, error;
             // Reading must fail and also fill in an error text.
             return !editor::ReadDefinitionFile(p, &text, &error) && !error.isEmpty();
         }},
        {"the object XML import", [](const QString& f) { return at(f, "car.xml"); },
         [](const QString& p) {
             ScriptedPromptsScope prompts;
             // One OK answer is scripted because exactly one message is expected, and it must say
             // "could not be read".
             prompts->messageAnswers = {platform::vbOK};
             editor::VehicleDefinition vehicle;
             vehicle.reset();
             objectxml::ImportXMLFile(p, vehicle, nullptr);
             return prompts->asked.size() == 1 && prompts->asked[0].text.contains(QStringLiteral("could not be read"));
         }},
        {"the settings file", [](const QString& f) { return editor::SettingsFilePath(f + QLatin1Char('/')); },
         [](const QString& p) {
             // Set false first, so only LoadSettings itself can make it true. The test takes true
             // as the unreadable-file outcome.
             editor::Settings().DisplayBalloonTips = false;
             editor::LoadSettings(QFileInfo(p).path() + QLatin1Char('/'));
             return editor::Settings().DisplayBalloonTips;
         }},
        {"the settings store",
         [](const QString& f) {
             // Points the store at the special name, so both reading and saving go there.
             qputenv(platform::kSettingsStoreVariable, QFile::encodeName(at(f, "store.txt")));
             return at(f, "store.txt");
         },
         [](const QString&) {
             // Reading must give back the "none" default, and saving must fail.
             return platform::GetSetting("Norvane", "Lumarch", "LastScreenshot", "none") == "none" &&
                    !platform::SaveSetting("Norvane", "Lumarch", "LastScreenshot", "1");
         }},
        {"a picture file read as a texture", [](const QString& f) { return at(f, "sky.jpg"); },
         [&device](const QString& p) {
             QImage picture;
             bool alpha = false;
             d3d::Direct3DTexture8Ptr texture;
             // Both the image loader and the texture loader must report invalid data, and no
             // texture may be made.
             return d3d::D3DXLoadImageFile(p, &picture, &alpha) == d3d::D3DXERR_INVALIDDATA &&
                    d3d::D3DXCreateTextureFromFile(device, p, &texture) == d3d::D3DXERR_INVALIDDATA && !texture;
         }},
        {"the sky picture", [](const QString& f) { return at(f, "sky.jpg"); },
         [&device](const QString& p) {
             orbicam::DecodedPicture sky;
             d3d::Direct3DTexture8Ptr texture;
             // Called twice on one object, and the second call must report invalid data as well.
             return sky.createTexture(device, p, &texture) == d3d::D3DXERR_INVALIDDATA &&
                    sky.createTexture(device, p, &texture) == d3d::D3DXERR_INVALIDDATA;
         }},
        {"a simulator file", [](const QString& f) { return at(f, "shape.s"); },
         [](const QString& p) {
             QByteArray data;
             QString info;
             // Reading must end as if the file were not found.
             return orbicam::readFile(p, data, info) == orbicam::kFileNotFound;
         }},
        {"the component registry",
         [](const QString& f) {
             // Points the registry at the special name.
             qputenv(platform::component::kRegistryFileVariable, QFile::encodeName(at(f, "components.ini")));
             return at(f, "components.ini");
         },
         [](const QString& p) {
             QString program;
             // Registration with fresh random ids must fail and leave no values. The about
             // window's key lookup must find nothing, and the name must not have become a regular
             // file.
             const bool registered = platform::component::registerServer(
                 {QUuid::createUuid(), QStringLiteral("Lib")}, {{QUuid::createUuid(), QStringLiteral("Lib.Class")}},
                 QStringLiteral("/lib.so"));
             return !registered && platform::component::RegistryValues().isEmpty()
                 && !orbicam::frmAbout::GetKeyValue(orbicam::kHKeyLocalMachine, QStringLiteral("SOFTWARE"),
                                                    QStringLiteral("PATH"), program)
                 && !QFileInfo(p).isFile();
         }},
        {"a screenshot converted to JPEG", [](const QString& f) { return at(f, "000.bmp"); },
         [](const QString& p) {
             const QString jpeg = QFileInfo(p).path() + QStringLiteral("/000.jpg");
             // Conversion must fail and leave no JPEG beside it.
             return !orbicam::BmpToJpeg(p, jpeg, 95) && !QFileInfo::exists(jpeg);
         }},
        {"a sound preview", [](const QString& f) { return at(f, "sounds/SNDH1.mp3"); },
         [](const QString& p) {
             platform::Mp3Player player;
             player.setFileName(p);
             player.setCommand(QStringLiteral("Play"));
             // After Play, the media player has no source: the name never reached it.
             return player.mediaPlayer()->source().isEmpty();
         }},
    };
    // Each pair gets its own QTemporaryDir, removed with whatever was made in it when the
    // iteration ends.
    for (const auto& special : kSpecials) {
        for (const Reader& reader : readers) {
            const std::string what = std::string(reader.what) + " on " + special.what;
            QTemporaryDir dir;
            const QString path = reader.place(dir.path());
            // Only making a device may fail, for want of the privilege; that pair is then skipped.
            // Any other failure stops the test.
            if (!makeSpecial(special.kind, path)) {
                ASSERT_EQ(special.kind, Special::Device) << what;
                continue;
            }
            // /dev/zero is opened by others too: what is watched is a FIFO or a device of our own.
            std::optional<OpenWatch> watch;
            // For Fifo and Device the name itself is watched, and for LinkToFifo its ".fifo"
            // target.
            if (special.kind != Special::LinkToDevice)
                watch.emplace(special.kind == Special::LinkToFifo ? path + QStringLiteral(".fifo") : path);
            bool cannotRead = false;
            {
                // The Deadline covers only the reader call.
                const Deadline deadline(what, kLimit);
                cannotRead = reader.cannotRead(path);
            }
            EXPECT_TRUE(cannotRead) << what;
            // Even when the outcome is right, no open of the watched FIFO or device may have
            // happened.
            if (watch)
                EXPECT_FALSE(watch->opened()) << what;
        }
    }
}

// The sprite folder of an opened definition file or object XML holds a link to a FIFO under a
// sprite's name: Generate lists the folder without it, and the window goes on.
TEST_F(SpecialFiles, GenerateReturnsOnASpriteFolderHoldingThem)
{
    QTemporaryDir dir;
    const QString sprites = dir.path() + QStringLiteral("/sprites/");
    // 1.png leads to a FIFO and 2.png to /dev/zero, both under sprite names in the sprite folder.
    ASSERT_TRUE(makeSpecial(Special::LinkToFifo, sprites + QStringLiteral("1.png")));
    ASSERT_TRUE(makeSpecial(Special::LinkToDevice, sprites + QStringLiteral("2.png")));
    const struct {
        const char* name;
        QByteArray bytes;
    } opened[] = {
        {"car.def", "txtSpriteFolder=" + QFile::encodeName(sprites) + "\r\n"},
        {"car.xml", "<object subclass=\"0x118280\" name=\"CAR\"><chunk><pngfile>" + QFile::encodeName(sprites) +
                        "1.png</pngfile></chunk></object>"},
    };
    // Each file is written, then opened through the Open button with the file prompt answered by
    // its path, and then generated.
    for (const auto& file : opened) {
        const QString path = dir.filePath(QLatin1String(file.name));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(file.bytes), file.bytes.size());
        out.close();

        editor::frmMain window(platform::ProgramFolder());
        ScriptedPromptsScope prompts;
        prompts->fileAnswers = {path};
        {
            const Deadline deadline(std::string("Open and Generate of ") + file.name, kLimit);
            // Toolbar index 1 is Open and 4 is Generate, as in the frame test.
            window.ctbMain_ButtonClick(1); // Open
            // Opening must take the sprite folder from the file, so that Generate lists the folder
            // that holds the special names.
            ASSERT_EQ(window.definition().spriteFolder(), sprites) << file.name;
            window.ctbMain_ButtonClick(4); // Generate
        }
        // The XML page still holds an object but no sprite element, and the program-wide sprite
        // list is empty, so both special names were left out.
        const QString page = window.rtbXML()->text();
        EXPECT_TRUE(page.contains(QStringLiteral("<object"))) << file.name;
        EXPECT_FALSE(page.contains(QStringLiteral("<sprite "))) << file.name;
        EXPECT_TRUE(editor::Sprites().isEmpty()) << file.name;
    }
}

} // namespace
