// The Main page: name and descriptions, the vehicle's numbers, costs, flags, track requirements and
// the compatible vehicles.
#include <QGroupBox>
#include <QRect>

#include "app/editor/pages/page_builder.h"

namespace editor {
namespace {

void buildGeneral(QWidget* page, PageBuilder& build)
{
    QGroupBox* frame = build.frame(page, "fraGeneral", "General:", QRect(0, 0, 3375, 4575));
    constexpr int kLabelLeft = 120, kLabelWidth = 1170, kFieldLeft = 1320, kFieldWidth = 1935;
    constexpr int kTop = 240, kPitch = 360;
    int top = kTop;
    for (const char* name : {"txtInternalName", "cbxClass", "cbxSubClass"}) {
        build.fieldLabel(frame, name, kLabelLeft, top, kLabelWidth);
        if (FindField(QLatin1String(name))->kind == FieldKind::Option)
            build.optionField(frame, name, kNoIndex, kFieldLeft, top, kFieldWidth);
        else
            build.textField(frame, name, kNoIndex, kFieldLeft, top, kFieldWidth);
        top += kPitch;
    }
    build.label(frame, "Description:", kLabelLeft, top, kLabelWidth);
    build.button(frame, "cmdCopyDescription", kNoIndex, "Copy US to all",
                 QRect(kFieldLeft, top - 15, kFieldWidth, PageBuilder::kOptionHeight));
    top += kPitch;
    for (const QString& name : DescriptionFields()) {
        build.fieldLabel(frame, name, kLabelLeft, top, kLabelWidth);
        build.textField(frame, name, kNoIndex, kFieldLeft, top, kFieldWidth);
        top += kPitch;
    }
}

void buildMiscellaneous(QWidget* page, PageBuilder& build)
{
    QGroupBox* frame = build.frame(page, "fraMisc", "Miscellaneous:", QRect(3480, 0, 4095, 2775));
    constexpr int kLabelLeft = 120, kLabelWidth = 1740, kFieldLeft = 1920, kFieldWidth = 1575;
    constexpr int kButtonLeft = 3555, kButtonWidth = 375;
    constexpr int kTop = 240, kPitch = 345;
    struct ConvertedRow {
        const char* name;
        const char* button; // the "..." converter beside the field, if any
    };
    const ConvertedRow rows[] = {
        {"txtReliability", nullptr},      {"txtPower", "cmdPower"}, {"txtSpeed", "cmdSpeed"},
        {"txtRackSpeed", "cmdRackSpeed"}, {"txtWeight", nullptr},   {"txtDesigned", nullptr},
        {"txtObsolete", nullptr},
    };
    int top = kTop;
    for (const ConvertedRow& row : rows) {
        build.fieldLabel(frame, row.name, kLabelLeft, top, kLabelWidth);
        build.textField(frame, row.name, kNoIndex, kFieldLeft, top, kFieldWidth);
        if (row.button)
            build.button(frame, row.button, kNoIndex, "...",
                         QRect(kButtonLeft, top, kButtonWidth, PageBuilder::kTextHeight));
        top += kPitch;
    }
}

void buildCosts(QWidget* page, PageBuilder& build)
{
    QGroupBox* frame = build.frame(page, "fraCosts", "Costs:", QRect(3480, 2880, 4095, 1695));
    constexpr int kLabelLeft = 120, kLabelWidth = 1740, kFieldLeft = 1920;
    build.fieldLabel(frame, "txtCostFactor", kLabelLeft, 240, kLabelWidth);
    build.textField(frame, "txtCostFactor", kNoIndex, kFieldLeft, 240, 1575);
    build.fieldLabel(frame, "cbxRunningCostIndex", kLabelLeft, 600, kLabelWidth);
    build.optionField(frame, "cbxRunningCostIndex", kNoIndex, kFieldLeft, 600, 2010);
    build.fieldLabel(frame, "txtRunningCostFactor", kLabelLeft, 960, kLabelWidth);
    build.textField(frame, "txtRunningCostFactor", kNoIndex, kFieldLeft, 960, 1575);
}

void buildFlags(QWidget* page, PageBuilder& build)
{
    QGroupBox* frame = build.frame(page, "fraFlags", "Flags:", QRect(7680, 0, 2655, 4335));
    int top = 240;
    for (const char* name : {"cbxBit_0", "cbxBit_1", "cbxBit_3", "cbxBit_5", "cbxBit_D", "cbxRackRail",
                             "cbxAnyTrack", "cbxCanCouple", "cbxDualHead", "cbxRefittable", "cbxAnnounce"}) {
        build.fieldLabel(frame, name, 120, top, 1080);
        build.optionField(frame, name, kNoIndex, 1260, top, 1275);
        top += 360;
    }
}

void buildRequirements(QWidget* page, PageBuilder& build)
{
    QGroupBox* frame = build.frame(page, "fraRequirements", "Requirements:", QRect(7680, 4440, 2655, 1695));
    int top = 240;
    for (const char* name : {"cbxTrackType", "cbxTrackMod3rdRail", "cbxTrackModCatenary", "cbxTrackModRackRail"}) {
        build.fieldLabel(frame, name, 105, top, 870);
        build.optionField(frame, name, kNoIndex, 975, top, 1605);
        top += 345;
    }
}

void buildCompatibility(QWidget* page, PageBuilder& build)
{
    QGroupBox* frame = build.frame(page, "fraCompatibility", "Compatible with:", QRect(0, 4680, 7575, 1455));
    build.label(frame, "Internal name(s) of compatbile vehicle(s):", 120, 240, 3195);
    build.textField(frame, "txtCompatible", kNoIndex, 120, 600, 3195);
    build.button(frame, "cmdAdd", kNoIndex, ">", QRect(3480, 255, 495, 375));
    build.button(frame, "cmdRemove", kNoIndex, "<", QRect(3480, 735, 495, 375));
    build.listField(frame, "lstCompatible", QRect(4140, 240, 3315, 1095));
}

} // namespace

void BuildMainPage(QWidget* page, PageBuilder& build)
{
    buildGeneral(page, build);
    buildMiscellaneous(page, build);
    buildCosts(page, build);
    buildFlags(page, build);
    buildRequirements(page, build);
    buildCompatibility(page, build);
}

} // namespace editor
