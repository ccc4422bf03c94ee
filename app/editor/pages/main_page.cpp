// The Main page: name and descriptions, the vehicle's numbers, costs, flags, track requirements and
// the compatible vehicles.
#include <QGroupBox>
#include <QRect>

#include "app/editor/pages/page_builder.h"

namespace editor {
namespace {

// A label and its field on one row of a frame.
struct Row {
    const char* name;
    const char* label;
    bool option;
    bool yellow;
};

void buildGeneral(QWidget* page, PageBuilder& build)
{
    QGroupBox* frame = build.frame(page, "fraGeneral", "General:", QRect(0, 0, 3375, 4575));
    constexpr int kLabelLeft = 120, kLabelWidth = 1170, kFieldLeft = 1320, kFieldWidth = 1935;
    constexpr int kTop = 240, kPitch = 360;
    const Row head[] = {
        {"txtInternalName", "Internal name:", false, false},
        {"cbxClass", "Class:", true, false},
        {"cbxSubClass", "Subclass:", true, true},
    };
    int top = kTop;
    for (const Row& row : head) {
        build.label(frame, row.label, kLabelLeft, top, kLabelWidth);
        if (row.option)
            build.optionField(frame, row.name, kNoIndex, kFieldLeft, top, kFieldWidth, row.yellow);
        else
            build.textField(frame, row.name, kNoIndex, kFieldLeft, top, kFieldWidth, row.yellow);
        top += kPitch;
    }
    build.label(frame, "Description:", kLabelLeft, top, kLabelWidth);
    build.button(frame, "cmdCopyDescription", kNoIndex, "Copy US to all",
                 QRect(kFieldLeft, top - 15, kFieldWidth, PageBuilder::kOptionHeight));
    top += kPitch;
    const Row descriptions[] = {
        {"txtDescriptionUS", "US:", false, false}, {"txtDescriptionUK", "UK:", false, false},
        {"txtDescriptionFR", "FR:", false, false}, {"txtDescriptionDE", "DE:", false, false},
        {"txtDescriptionES", "ES:", false, false}, {"txtDescriptionIT", "IT:", false, false},
        {"txtDescription9", "9:", false, false},   {"txtDescription11", "CN:", false, false},
    };
    for (const Row& row : descriptions) {
        build.label(frame, row.label, kLabelLeft, top, kLabelWidth);
        build.textField(frame, row.name, kNoIndex, kFieldLeft, top, kFieldWidth);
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
        const char* label;
        const char* button; // the "..." converter beside the field, if any
    };
    const ConvertedRow rows[] = {
        {"txtReliability", "Reliability:", nullptr},   {"txtPower", "Power in hP:", "cmdPower"},
        {"txtSpeed", "Speed in mph:", "cmdSpeed"},       {"txtRackSpeed", "Rackspeed in mph:", "cmdRackSpeed"},
        {"txtWeight", "Weight in tonnes:", nullptr},   {"txtDesigned", "Designed in:", nullptr},
        {"txtObsolete", "Obsolete from:", nullptr},
    };
    int top = kTop;
    for (const ConvertedRow& row : rows) {
        build.label(frame, row.label, kLabelLeft, top, kLabelWidth);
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
    build.label(frame, "Cost factor:", kLabelLeft, 240, kLabelWidth);
    build.textField(frame, "txtCostFactor", kNoIndex, kFieldLeft, 240, 1575);
    build.label(frame, "Running cost index:", kLabelLeft, 600, kLabelWidth);
    build.optionField(frame, "cbxRunningCostIndex", kNoIndex, kFieldLeft, 600, 2010);
    build.label(frame, "Running cost factor:", kLabelLeft, 960, kLabelWidth);
    build.textField(frame, "txtRunningCostFactor", kNoIndex, kFieldLeft, 960, 1575);
}

void buildFlags(QWidget* page, PageBuilder& build)
{
    QGroupBox* frame = build.frame(page, "fraFlags", "Flags:", QRect(7680, 0, 2655, 4335));
    const Row rows[] = {
        {"cbxBit_0", "bit_0:", true, false},        {"cbxBit_1", "bit_1:", true, true},
        {"cbxBit_3", "bit_3:", true, true},         {"cbxBit_5", "bit_5:", true, true},
        {"cbxBit_D", "bit_D:", true, true},         {"cbxRackRail", "Rackrail:", true, true},
        {"cbxAnyTrack", "Any track:", true, true},  {"cbxCanCouple", "Can couple:", true, true},
        {"cbxDualHead", "Dual Head:", true, true},  {"cbxRefittable", "Refittable:", true, true},
        {"cbxAnnounce", "Announce:", true, false},
    };
    int top = 240;
    for (const Row& row : rows) {
        build.label(frame, row.label, 120, top, 1080);
        build.optionField(frame, row.name, kNoIndex, 1260, top, 1275, row.yellow);
        top += 360;
    }
}

void buildRequirements(QWidget* page, PageBuilder& build)
{
    QGroupBox* frame = build.frame(page, "fraRequirements", "Requirements:", QRect(7680, 4440, 2655, 1695));
    const Row rows[] = {
        {"cbxTrackType", "Track type:", true, false},
        {"cbxTrackMod3rdRail", "3rd Rail:", true, false},
        {"cbxTrackModCatenary", "Catenary:", true, false},
        {"cbxTrackModRackRail", "Rack rail:", true, false},
    };
    int top = 240;
    for (const Row& row : rows) {
        build.label(frame, row.label, 105, top, 870);
        build.optionField(frame, row.name, kNoIndex, 975, top, 1605);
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
