/*
 * Checks how the canvas control restores and saves its design through a property bag, and when it
 * raises propertyChanged. CanvasHost supplies a window holding the canvas. LoggingBag wraps the
 * in-memory bag so the tests can compare the exact order of names read and written. The two orders
 * differ: tripleBuffer is read right after showFPS but written after fogFactor. Restoring a design
 * must raise no notification, while each setter named in the last test raises exactly one.
 */
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "viewport/library_folder.h"
#include "viewport/canvas/property_bag.h"

// The properties a host keeps in its saved design, and the notifications that mark that design as
// changed.
using namespace orbicam;

namespace {

// A design that remembers which names were read and written, in order.
class LoggingBag : public MemoryPropertyBag {
public:
    using MemoryPropertyBag::MemoryPropertyBag;
    // Names are appended on every call, repeats included, so comparing a whole list checks both
    // the order and that each name is visited exactly once.
    QStringList reads, writes;
    QVariant ReadProperty(const QString& name, const QVariant& fallback) override
    {
        reads << name;
        return MemoryPropertyBag::ReadProperty(name, fallback);
    }
    // The name is logged before the base decides what to store, so writes lists every property the
    // canvas offers, even one the bag leaves out for equalling its default.
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& fallback) override
    {
        writes << name;
        MemoryPropertyBag::WriteProperty(name, value, fallback);
    }
};

} // namespace

// AntiAlias and fogFactor are changed first to show that reading an empty bag resets them to their
// defaults instead of keeping the current values: antialias goes back to false and fogFactor from
// 0.5 to 0.08.
TEST(CanvasProperties, AnEmptyDesignGivesTheDefaults)
{
    CanvasHost host;
    sfCanvas& c = *host.canvas;
    c.AntiAlias(true);
    c.fogFactor(0.5f);
    MemoryPropertyBag empty;
    c.ReadProperties(empty);

    EXPECT_EQ(c.BackColor(), 0u);
    EXPECT_EQ(c.ForeColor(), 0xFFFFFFu);
    EXPECT_TRUE(c.Enabled());
    EXPECT_FALSE(c.AutoRedraw());
    EXPECT_FALSE(c.AntiAlias());
    EXPECT_FALSE(c.anisotropicFilter());
    EXPECT_FALSE(c.showFPS());
    EXPECT_FALSE(c.tripleBuffer());
    EXPECT_EQ(c.fog(), eFog::None);
    EXPECT_FALSE(c.Orthogonal());
    EXPECT_FLOAT_EQ(c.fogFactor(), 0.08f);
    EXPECT_FALSE(c.screenshotSaveAsJpg());
    EXPECT_EQ(c.Time(), 360);
    EXPECT_EQ(c.Latitude(), 50);
    EXPECT_FALSE(c.sky());
    EXPECT_EQ(c.Font(), host.window.font()); // the container's font

    // Beside the library file, without a trailing separator in the folder.
    const QString folder = libraryFolder();
    EXPECT_FALSE(folder.endsWith(QDir::separator()));
    EXPECT_FALSE(QDir(folder).entryList({QStringLiteral("liborbicam*")}).isEmpty()) << folder.toStdString();
    // Both default paths are the library folder, one separator and a fixed name, so the folder
    // check above is what keeps the separator from appearing twice.
    EXPECT_EQ(c.skyTexture(), folder + QDir::separator() + QStringLiteral("sky.jpg"));
    EXPECT_EQ(c.screenshotLocation(), folder + QDir::separator() + QStringLiteral("SFCAN"));
}

// The keys come in mixed case (backcolor, AUTOREDRAW, Orthogonal) yet each is found under the
// canvas's own spelling, so the bag's lookup ignores case. Zero and empty values, such as
// fogFactor 0, an empty skyTexture and Time 0, are taken as given and not replaced by defaults.
TEST(CanvasProperties, ReadsTheConvertersDesignWhateverTheLetterCase)
{
    CanvasHost host;
    sfCanvas& c = *host.canvas;
    QFont design(QStringLiteral("Sans Serif"), 8);
    LoggingBag bag({{QStringLiteral("backcolor"), 0xFF0000},
                    {QStringLiteral("AUTOREDRAW"), false},
                    {QStringLiteral("font"), QVariant::fromValue(design)},
                    {QStringLiteral("antialias"), true},
                    {QStringLiteral("fogfactor"), 0.0},
                    {QStringLiteral("skytexture"), QString()},
                    {QStringLiteral("screenshotlocation"), QString()},
                    {QStringLiteral("time"), 0},
                    {QStringLiteral("latitude"), 0},
                    {QStringLiteral("Orthogonal"), true},
                    {QStringLiteral("fog"), 2}});
    // The spy is attached before the read, so any propertyChanged raised while restoring would be
    // counted.
    QSignalSpy changed(&c, &sfCanvas::propertyChanged);
    c.ReadProperties(bag);

    EXPECT_EQ(c.BackColor(), 0xFF0000u);
    // BackColor keeps the host's 0xFF0000, while the colour handed to the device has red and blue
    // swapped, giving 0x0000FF.
    EXPECT_EQ(c.clearColour(), 0x0000FFu); // blue for the device
    EXPECT_TRUE(c.AntiAlias());
    EXPECT_FLOAT_EQ(c.fogFactor(), 0.0f);
    EXPECT_EQ(c.skyTexture(), QString());
    EXPECT_EQ(c.screenshotLocation(), QString());
    EXPECT_EQ(c.Time(), 0);
    EXPECT_EQ(c.Latitude(), 0);
    EXPECT_EQ(c.Font(), design);
    EXPECT_TRUE(c.Orthogonal());
    // The stored integer 2 is read as eFog::Exponential.
    EXPECT_EQ(c.fog(), eFog::Exponential);
    EXPECT_EQ(changed.count(), 0) << "restoring a design changes nothing in it";

    // Every property is asked for, whether the bag holds it or not, in this fixed order;
    // BorderStyle and OLEDropMode are read although the bag has no value for them.
    const QStringList order = {
        "BackColor", "ForeColor", "Enabled", "AutoRedraw", "Font", "BorderStyle", "OLEDropMode",
        "anisotropicFilter", "AntiAlias", "showFPS", "tripleBuffer", "fog", "Orthogonal", "fogFactor",
        "skyTexture", "screenshotLocation", "screenshotSaveAsJpg", "Time", "Latitude",
    };
    EXPECT_EQ(bag.reads, order);
}

// Runs with AutoRedraw both true and false. False is the default, so it is left out of the saved
// bag, and the second canvas must still come back false by falling back to that default.
TEST(CanvasProperties, WritesInItsOwnOrderAndReadsBackWhatItWrote)
{
    for (const bool autoRedraw : {true, false}) {
        CanvasHost host;
        sfCanvas& c = *host.canvas;
        c.AutoRedraw(autoRedraw);
        c.BackColor(0x123456);
        c.fog(eFog::Linear);
        c.fogFactor(0.25f);
        c.tripleBuffer(true);
        c.Time(600);
        // The trailing slash is part of the value: the location read back below must equal this
        // exact string.
        c.screenshotLocation(QStringLiteral("/tmp/out/"));
        LoggingBag saved;
        c.WriteProperties(saved);
        // Differs from the read order in one place only: tripleBuffer follows fogFactor here but
        // follows showFPS when reading.
        const QStringList order = {
            "BackColor", "ForeColor", "Enabled", "AutoRedraw", "Font", "BorderStyle", "OLEDropMode",
            "anisotropicFilter", "AntiAlias", "showFPS", "fog", "Orthogonal", "fogFactor", "tripleBuffer",
            "skyTexture", "screenshotLocation", "screenshotSaveAsJpg", "Time", "Latitude",
        };
        EXPECT_EQ(saved.writes, order);
        // The host keeps names in lower case and leaves out values equal to their defaults; the
        // fog factor is written as a single, which never equals its double default.
        EXPECT_TRUE(saved.contains(QStringLiteral("backcolor")));
        // Orthogonal was never set and still has its default, so its name appears in writes but
        // nothing is stored for it.
        EXPECT_FALSE(saved.contains(QStringLiteral("Orthogonal")));
        // These checks use mixed-case names against a bag said to keep lower case, so they rely on
        // the bag matching names whatever their case.
        EXPECT_EQ(saved.contains(QStringLiteral("AutoRedraw")), autoRedraw);
        EXPECT_EQ(saved.value(QStringLiteral("fogFactor")).metaType(), QMetaType::fromType<float>());

        CanvasHost again;
        // A fresh host reads the bag back; every value set above, including 0.25 stored as a
        // float, must survive the round trip.
        again.canvas->ReadProperties(saved);
        EXPECT_EQ(again.canvas->AutoRedraw(), autoRedraw);
        EXPECT_EQ(again.canvas->BackColor(), 0x123456u);
        EXPECT_EQ(again.canvas->fog(), eFog::Linear);
        EXPECT_FLOAT_EQ(again.canvas->fogFactor(), 0.25f);
        EXPECT_TRUE(again.canvas->tripleBuffer());
        EXPECT_EQ(again.canvas->Time(), 600);
        EXPECT_EQ(again.canvas->screenshotLocation(), QStringLiteral("/tmp/out/"));
    }
}

// All cases share one canvas and run in order, so each assignment starts from the values the
// earlier cases left. A new spy per case counts only that case's signals.
TEST(CanvasProperties, OnlyTheWindowPropertiesOrthogonalAndFogTellTheHost)
{
    CanvasHost host;
    sfCanvas& c = *host.canvas;
    struct Case {
        const char* what;
        std::function<void()> assign;
        const char* notified; // nullptr: no notification
    } const cases[] = {
        {"BackColor", [&] { c.BackColor(0xC0C0C0); }, "BackColor"},
        {"ForeColor", [&] { c.ForeColor(0x00FF00); }, "ForeColor"},
        {"Enabled", [&] { c.Enabled(false); }, "Enabled"},
        {"AutoRedraw", [&] { c.AutoRedraw(true); }, "AutoRedraw"},
        {"Font", [&] { c.Font(QFont(QStringLiteral("Serif"), 12)); }, "Font"},
        {"Orthogonal", [&] { c.Orthogonal(true); }, "Orthogonal"},
        {"fog new", [&] { c.fog(eFog::Linear); }, "fog"},
        {"fog same", [&] { c.fog(eFog::Linear); }, "fog"},
        {"OLEDropMode", [&] { c.OLEDropMode(1); }, nullptr},
        {"showFPS", [&] { c.showFPS(true); }, nullptr},
        {"fogFactor", [&] { c.fogFactor(0.3f); }, nullptr},
        {"Time", [&] { c.Time(700); }, nullptr},
        {"skyTexture", [&] { c.skyTexture(QStringLiteral("x.jpg")); }, nullptr},
        {"setViewParams", [&] { c.setViewParams(0.5f, 1.0f, 100.0f); }, nullptr},
    };
    for (const Case& k : cases) {
        QSignalSpy changed(&c, &sfCanvas::propertyChanged);
        k.assign();
        // The second fog case assigns the value already set and still expects one notification, so
        // fog reports even when nothing changes.
        if (k.notified) {
            // ASSERT ends the test on a wrong count, so at(0) is never read from a spy that caught
            // nothing.
            ASSERT_EQ(changed.count(), 1) << k.what;
            EXPECT_EQ(changed.at(0).at(0).toString(), QLatin1String(k.notified)) << k.what;
        } else {
            EXPECT_EQ(changed.count(), 0) << k.what;
        }
    }
    // OLEDropMode(1), assigned earlier in the list, is what turns drops on for the widget.
    EXPECT_TRUE(c.acceptDrops()); // drop mode manual
}
