#include "app/editor/vehicle_fields.h"

#include <QHash>

namespace editor {
namespace {

FieldDef text(const char* name, const char* def, bool array = false)
{
    return FieldDef{QString::fromLatin1(name), array, FieldKind::Text, nullptr, 0, QString::fromLatin1(def)};
}

FieldDef option(const char* name, const CodeTable& table, int defaultPosition, bool array = false)
{
    return FieldDef{QString::fromLatin1(name), array, FieldKind::Option, &table, defaultPosition, {}};
}

QList<FieldDef> buildFields()
{
    QList<FieldDef> f;
    // Main page.
    f << text("txtInternalName", "NEW     ") << option("cbxClass", VehicleClassCodes(), 0)
      << option("cbxSubClass", SubclassCodes(), 0);
    for (const char* d : {"txtDescriptionUS", "txtDescriptionUK", "txtDescriptionFR", "txtDescriptionDE",
                          "txtDescriptionES", "txtDescriptionIT", "txtDescription9", "txtDescription11"})
        f << text(d, "New vehicle");
    f << text("txtReliability", "0") << text("txtPower", "0") << text("txtSpeed", "0")
      << text("txtRackSpeed", "0") << text("txtWeight", "0") << text("txtDesigned", "1900")
      << text("txtObsolete", "65535");
    f << text("txtCostFactor", "0") << option("cbxRunningCostIndex", RunningCostIndexCodes(), 0)
      << text("txtRunningCostFactor", "0");
    f << option("cbxBit_0", YesNoCodes(), 1);
    for (const char* b : {"cbxBit_1", "cbxBit_3", "cbxBit_5", "cbxBit_D", "cbxRackRail", "cbxAnyTrack",
                          "cbxCanCouple", "cbxDualHead", "cbxRefittable"})
        f << option(b, YesNoCodes(), 0);
    f << option("cbxAnnounce", AnnounceCodes(), 0);
    f << option("cbxTrackType", TrackTypeCodes(), 1) << option("cbxTrackMod3rdRail", YesNoCodes(), 0)
      << option("cbxTrackModCatenary", YesNoCodes(), 0) << option("cbxTrackModRackRail", YesNoCodes(), 0);
    f << FieldDef{QStringLiteral("lstCompatible"), false, FieldKind::List, nullptr, 0, {}}
      << text("txtCompatible", "");
    // Graphics page.
    f << text("txtSpriteFolder", "") << option("cbxNrOfSprites", OneToFourCodes(), 0)
      << option("cbxBogeySprites", BogeySpriteCodes(), 0);
    const char* spriteDefaults[] = {"64", "32", "1", "1", "1", "1", "0", "0"};
    for (int i = 0; i < 8; ++i)
        f << text(qPrintable(QStringLiteral("txtSpriteField%1").arg(i)), spriteDefaults[i], true);
    f << option("cbxSpriteFlag1", SpriteSymmetryCodes(), 0, true)
      << option("cbxSpriteFlagReversed", SpriteReversedCodes(), 0, true);
    f << option("cbxNrOfDisplayedSprites", OneToFourCodes(), 0);
    f << text("txtVehPosField0", "0", true) << text("txtVehPosField1", "0", true)
      << text("txtVehPosField2", "255", true) << text("txtVehPosField3", "255", true)
      << option("cbxVehPosField4", PartSpriteCodes(), 0, true) << text("txtVehPosField5", "0", true);
    f << option("cbxVisFxType", VisFxTypeCodes(), 3) << option("cbxVisualEffect", VisualEffectCodes(), 2)
      << text("txtVisFxHeight", "0") << option("cbxColorType", ColorTypeCodes(), 1);
    // Sounds page.
    f << option("cbxStartSoundEffect", StartSoundCodes(), 3)
      << option("cbxRunningSoundEffect", RunningSoundCodes(), 11);
    // Cargo page.
    f << option("cbxNrOfCargoSlots", ZeroToFourCodes(), 0) << option("cbxCargoType", CargoTypeCodes(), 9, true)
      << text("txtCargoAmount", "0", true);
    return f;
}

QList<FieldRef> buildOrder()
{
    QList<FieldRef> order;
    auto add = [&order](const char* name, int index = kNoIndex) {
        const FieldDef* def = FindField(QString::fromLatin1(name));
        Q_ASSERT(def);
        order.append({def, index});
    };
    add("cbxRunningSoundEffect");
    add("cbxStartSoundEffect");
    for (const char* n : {"cbxVehPosField4", "txtVehPosField5", "txtVehPosField3", "txtVehPosField2",
                          "txtVehPosField1", "txtVehPosField0"})
        add(n, 0);
    add("cbxNrOfDisplayedSprites");
    for (int part : {3, 2, 1})
        for (const char* n : {"txtVehPosField0", "txtVehPosField1", "txtVehPosField2", "txtVehPosField3",
                              "txtVehPosField5", "cbxVehPosField4"})
            add(n, part);
    add("cbxBogeySprites");
    add("cbxNrOfSprites");
    add("txtSpriteFolder");
    for (int set : {3, 2, 1}) {
        add("cbxSpriteFlagReversed", set);
        for (int i = 0; i < 8; ++i)
            add(qPrintable(QStringLiteral("txtSpriteField%1").arg(i)), set);
        add("cbxSpriteFlag1", set);
    }
    add("cbxSpriteFlagReversed", 0);
    add("cbxSpriteFlag1", 0);
    for (int i = 7; i >= 0; --i)
        add(qPrintable(QStringLiteral("txtSpriteField%1").arg(i)), 0);
    for (const char* n : {"cbxColorType", "txtVisFxHeight", "cbxVisFxType", "cbxVisualEffect", "txtCostFactor",
                          "txtRunningCostFactor", "cbxRunningCostIndex", "cbxTrackMod3rdRail", "cbxTrackType",
                          "cbxTrackModCatenary", "cbxTrackModRackRail", "lstCompatible", "txtCompatible",
                          "txtReliability", "txtPower", "txtSpeed", "txtRackSpeed", "txtWeight", "txtDesigned",
                          "txtObsolete", "cbxSubClass", "txtInternalName", "cbxClass", "txtDescriptionUS",
                          "txtDescriptionUK", "txtDescriptionFR", "txtDescriptionDE", "txtDescriptionES",
                          "txtDescriptionIT", "txtDescription9", "txtDescription11", "cbxBit_5", "cbxBit_D",
                          "cbxBit_0", "cbxBit_1", "cbxBit_3", "cbxRackRail", "cbxAnyTrack", "cbxCanCouple",
                          "cbxDualHead", "cbxRefittable", "cbxAnnounce"})
        add(n);
    add("cbxCargoType", 2);
    add("txtCargoAmount", 2);
    add("cbxCargoType", 3);
    add("txtCargoAmount", 3);
    add("cbxCargoType", 1);
    add("txtCargoAmount", 1);
    add("cbxNrOfCargoSlots");
    add("cbxCargoType", 0);
    add("txtCargoAmount", 0);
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

} // namespace editor
