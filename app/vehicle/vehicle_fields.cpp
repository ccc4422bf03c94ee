#include "app/vehicle/vehicle_fields.h"

#include <QHash>

#include <utility>

namespace editor {
namespace {

FieldDef text(const char* name, const char* label, const char* def, bool array = false)
{
    return FieldDef{QString::fromLatin1(name), array, FieldKind::Text, nullptr, 0, QString::fromLatin1(def),
                    QString::fromLatin1(label)};
}

FieldDef option(const char* name, const char* label, const CodeTable& table, int defaultPosition,
                bool array = false)
{
    return FieldDef{QString::fromLatin1(name), array, FieldKind::Option, &table, defaultPosition, {},
                    QString::fromLatin1(label)};
}

FieldDef yellow(FieldDef f)
{
    f.yellow = true;
    return f;
}

QList<FieldDef> buildFields()
{
    QList<FieldDef> f;
    // Main page.
    f << text("txtInternalName", "Internal name:", "NEW     ")
      << option("cbxClass", "Class:", VehicleClassCodes(), 0)
      << yellow(option("cbxSubClass", "Subclass:", SubclassCodes(), 0));
    const struct {
        const char* name;
        const char* label;
        int language;
    } descriptions[] = {
        {"txtDescriptionUS", "US:", 0}, {"txtDescriptionUK", "UK:", 1}, {"txtDescriptionFR", "FR:", 2},
        {"txtDescriptionDE", "DE:", 3}, {"txtDescriptionES", "ES:", 4}, {"txtDescriptionIT", "IT:", 5},
        {"txtDescription9", "9:", 9},   {"txtDescription11", "CN:", 11},
    };
    for (const auto& d : descriptions) {
        FieldDef description = text(d.name, d.label, "New vehicle");
        description.language = d.language;
        f << description;
    }
    f << text("txtReliability", "Reliability:", "0") << text("txtPower", "Power in hP:", "0")
      << text("txtSpeed", "Speed in mph:", "0") << text("txtRackSpeed", "Rackspeed in mph:", "0")
      << text("txtWeight", "Weight in tonnes:", "0") << text("txtDesigned", "Designed in:", "1900")
      << text("txtObsolete", "Obsolete from:", "65535");
    f << text("txtCostFactor", "Cost factor:", "0")
      << option("cbxRunningCostIndex", "Running cost index:", RunningCostIndexCodes(), 0)
      << text("txtRunningCostFactor", "Running cost factor:", "0");
    f << option("cbxBit_0", "bit_0:", YesNoCodes(), 1);
    const std::pair<const char*, const char*> bits[] = {
        {"cbxBit_1", "bit_1:"},          {"cbxBit_3", "bit_3:"},         {"cbxBit_5", "bit_5:"},
        {"cbxBit_D", "bit_D:"},          {"cbxRackRail", "Rackrail:"},   {"cbxAnyTrack", "Any track:"},
        {"cbxCanCouple", "Can couple:"}, {"cbxDualHead", "Dual Head:"}, {"cbxRefittable", "Refittable:"},
    };
    for (const auto& [name, label] : bits)
        f << yellow(option(name, label, YesNoCodes(), 0));
    f << option("cbxAnnounce", "Announce:", AnnounceCodes(), 0);
    f << option("cbxTrackType", "Track type:", TrackTypeCodes(), 1)
      << option("cbxTrackMod3rdRail", "3rd Rail:", YesNoCodes(), 0)
      << option("cbxTrackModCatenary", "Catenary:", YesNoCodes(), 0)
      << option("cbxTrackModRackRail", "Rack rail:", YesNoCodes(), 0);
    // The compatibility frame has one caption for both, which is not a field label.
    f << FieldDef{QStringLiteral("lstCompatible"), false, FieldKind::List, nullptr, 0, {}, {}}
      << text("txtCompatible", "", "");
    // Graphics page.
    f << text("txtSpriteFolder", "Sprite folder:", "")
      << option("cbxNrOfSprites", "Nr of sprites:", OneToFourCodes(), 0)
      << option("cbxBogeySprites", "Bogey sprites are:", BogeySpriteCodes(), 0);
    struct SpriteField {
        const char* label;
        const char* def;
        bool yellow;
    };
    const SpriteField spriteFields[] = {
        {"numdir:", "64", true},   {"field_1:", "32", true}, {"field_2:", "1", true},
        {"veh_type:", "1", true},  {"numunits:", "1", true}, {"field_5:", "1", true},
        {"bogeypos:", "0", false}, {"spritenum:", "0", true},
    };
    for (int i = 0; i < kSpriteFieldCount; ++i) {
        FieldDef d = text(qPrintable(SpriteFieldName(i)), spriteFields[i].label, spriteFields[i].def, true);
        d.yellow = spriteFields[i].yellow;
        f << d;
    }
    f << option("cbxSpriteFlag1", "bit_1:", SpriteSymmetryCodes(), 0, true)
      << yellow(option("cbxSpriteFlagReversed", "reversed:", SpriteReversedCodes(), 0, true));
    f << option("cbxNrOfDisplayedSprites", "Nr of vehicle parts:", OneToFourCodes(), 0);
    f << yellow(text("txtVehPosField0", "field_0:", "0", true))
      << yellow(text("txtVehPosField1", "field_1:", "0", true))
      << yellow(text("txtVehPosField2", "field_2:", "255", true))
      << yellow(text("txtVehPosField3", "field_3:", "255", true))
      << option("cbxVehPosField4", "Sprite:", PartSpriteCodes(), 0, true)
      << text("txtVehPosField5", "Effect pos.:", "0", true);
    f << option("cbxVisFxType", "Vis. FX type:", VisFxTypeCodes(), 3)
      << option("cbxVisualEffect", "Visual effect:", VisualEffectCodes(), 2)
      << text("txtVisFxHeight", "Vis. FX height:", "0")
      << option("cbxColorType", "Color type:", ColorTypeCodes(), 1);
    // Sounds page.
    f << option("cbxStartSoundEffect", "Start sound:", StartSoundCodes(), 3)
      << option("cbxRunningSoundEffect", "Running sound:", RunningSoundCodes(), 11);
    // Cargo page.
    f << option("cbxNrOfCargoSlots", "Nr of cargo slots:", ZeroToFourCodes(), 0)
      << option("cbxCargoType", "Type of cargo:", CargoTypeCodes(), 9, true)
      << text("txtCargoAmount", "Capacity:", "0", true);
    return f;
}

QList<FieldRef> buildOrder()
{
    QList<FieldRef> order;
    auto add = [&order](const QString& name, int index = kNoIndex) {
        const FieldDef* def = FindField(name);
        Q_ASSERT(def);
        order.append({def, index});
    };
    add(QStringLiteral("cbxRunningSoundEffect"));
    add(QStringLiteral("cbxStartSoundEffect"));
    for (const char* n : {"cbxVehPosField4", "txtVehPosField5", "txtVehPosField3", "txtVehPosField2",
                          "txtVehPosField1", "txtVehPosField0"})
        add(QString::fromLatin1(n), 0);
    add(QStringLiteral("cbxNrOfDisplayedSprites"));
    for (int part : {3, 2, 1})
        for (const char* n : {"txtVehPosField0", "txtVehPosField1", "txtVehPosField2", "txtVehPosField3",
                              "txtVehPosField5", "cbxVehPosField4"})
            add(QString::fromLatin1(n), part);
    add(QStringLiteral("cbxBogeySprites"));
    add(QStringLiteral("cbxNrOfSprites"));
    add(QStringLiteral("txtSpriteFolder"));
    for (int set : {3, 2, 1}) {
        add(QStringLiteral("cbxSpriteFlagReversed"), set);
        for (int i = 0; i < kSpriteFieldCount; ++i)
            add(SpriteFieldName(i), set);
        add(QStringLiteral("cbxSpriteFlag1"), set);
    }
    add(QStringLiteral("cbxSpriteFlagReversed"), 0);
    add(QStringLiteral("cbxSpriteFlag1"), 0);
    for (int i = kSpriteFieldCount - 1; i >= 0; --i)
        add(SpriteFieldName(i), 0);
    for (const char* n : {"cbxColorType", "txtVisFxHeight", "cbxVisFxType", "cbxVisualEffect", "txtCostFactor",
                          "txtRunningCostFactor", "cbxRunningCostIndex", "cbxTrackMod3rdRail", "cbxTrackType",
                          "cbxTrackModCatenary", "cbxTrackModRackRail", "lstCompatible", "txtCompatible",
                          "txtReliability", "txtPower", "txtSpeed", "txtRackSpeed", "txtWeight", "txtDesigned",
                          "txtObsolete", "cbxSubClass", "txtInternalName", "cbxClass"})
        add(QString::fromLatin1(n));
    for (const QString& description : DescriptionFields())
        add(description);
    for (const char* n : {"cbxBit_5", "cbxBit_D", "cbxBit_0", "cbxBit_1", "cbxBit_3", "cbxRackRail", "cbxAnyTrack",
                          "cbxCanCouple", "cbxDualHead", "cbxRefittable", "cbxAnnounce"})
        add(QString::fromLatin1(n));
    add(QStringLiteral("cbxCargoType"), 2);
    add(QStringLiteral("txtCargoAmount"), 2);
    add(QStringLiteral("cbxCargoType"), 3);
    add(QStringLiteral("txtCargoAmount"), 3);
    add(QStringLiteral("cbxCargoType"), 1);
    add(QStringLiteral("txtCargoAmount"), 1);
    add(QStringLiteral("cbxNrOfCargoSlots"));
    add(QStringLiteral("cbxCargoType"), 0);
    add(QStringLiteral("txtCargoAmount"), 0);
    return order;
}

} // namespace

const QList<FieldDef>& AllFields()
{
    static const QList<FieldDef> fields = buildFields();
    return fields;
}

const FieldDef* FindField(const QString& name)
{
    static const QHash<QString, const FieldDef*> byName = [] {
        QHash<QString, const FieldDef*> h;
        for (const FieldDef& f : AllFields())
            h.insert(f.name.toLower(), &f);
        return h;
    }();
    return byName.value(name.toLower(), nullptr);
}

const QList<FieldRef>& FieldOrder()
{
    static const QList<FieldRef> order = buildOrder();
    return order;
}

const QStringList& DescriptionFields()
{
    static const QStringList names = [] {
        QStringList n;
        for (const FieldDef& f : AllFields())
            if (f.language >= 0)
                n << f.name;
        return n;
    }();
    return names;
}

QString SpriteFieldName(int i)
{
    return QStringLiteral("txtSpriteField%1").arg(i);
}

} // namespace editor
