// The Graphics page: the sprite folder and the four sprite sets, the four vehicle parts, the visual
// effect and the colour type.
#include <QGroupBox>
#include <QLineEdit>
#include <QRect>

#include "app/editor/field_binding.h"
#include "app/editor/pages/page_builder.h"
#include "platform/compact_path.h"
#include "platform/controls/list_bar.h"

namespace editor {
namespace {

// Rows of the sprite-set and part panels: 360 twips apart, labels at the panel's left edge and
// fields 840 twips from it.
constexpr int kPanelPitch = 360;
constexpr int kPanelLabelWidth = 825;
constexpr int kPanelFieldLeft = 840;
constexpr int kPanelTextWidth = 615;

struct PanelRow {
    const char* name;
    const char* label;
    bool option;
    bool yellow;
};

void buildSprites(QWidget* page, PageBuilder& build)
{
    QGroupBox* frame = build.frame(page, "fraSprites", "Sprites:", QRect(0, 0, 3615, 6135));
    build.label(frame, "Sprite folder:", 120, 240, 2895);
    auto* folder = new QLineEdit(frame);
    folder->setGeometry(TwipsRect(120, 525, 2970, PageBuilder::kTextHeight));
    folder->setReadOnly(true);
    build.named(folder, "txtSpriteFolder");
    // The box shows the folder shortened to its width; the definition keeps the full path.
    build.binder().bindDisplay(folder, "txtSpriteFolder",
                               [](QLineEdit* box, const QString& path) { platform::ShowCompactPath(box, path); });
    build.button(frame, "cmdSelectSpriteFolder", kNoIndex, "...", QRect(3150, 525, 375, PageBuilder::kTextHeight));
    build.label(frame, "Nr of sprites:", 120, 870, 1395);
    build.optionField(frame, "cbxNrOfSprites", kNoIndex, 1560, 870, 975);
    build.label(frame, "Bogey sprites are:", 120, 1215, 1395);
    build.optionField(frame, "cbxBogeySprites", kNoIndex, 1560, 1215, 1335);

    auto* bar = new platform::ListBar(frame);
    bar->setGeometry(TwipsRect(120, 1560, 900, 3615));
    build.named(bar, "lbSprites");

    const PanelRow rows[] = {
        {"txtSpriteField0", "numdir:", false, true},    {"txtSpriteField1", "field_1:", false, true},
        {"txtSpriteField2", "field_2:", false, true},   {"txtSpriteField3", "veh_type:", false, true},
        {"txtSpriteField4", "numunits:", false, true},  {"txtSpriteField5", "field_5:", false, true},
        {"txtSpriteField6", "bogeypos:", false, false}, {"txtSpriteField7", "spritenum:", false, true},
        {"cbxSpriteFlag1", "bit_1:", true, false},      {"cbxSpriteFlagReversed", "reversed:", true, true},
    };
    for (int k = 0; k < kArraySize; ++k) {
        QWidget* panel = build.panel(frame, "picSprite", k, QRect(1080, 1560, 2415, 3615));
        int top = 0;
        for (const PanelRow& row : rows) {
            build.label(panel, row.label, 0, top, kPanelLabelWidth);
            if (row.option)
                build.optionField(panel, row.name, k, kPanelFieldLeft, top, 1575, row.yellow);
            else
                build.textField(panel, row.name, k, kPanelFieldLeft, top, kPanelTextWidth, row.yellow);
            if (QLatin1String(row.name) == QLatin1String("txtSpriteField6"))
                build.button(panel, "cmdCalculateBogeypos", k, "...",
                             QRect(kPanelFieldLeft + kPanelTextWidth + 60, top, 375, PageBuilder::kTextHeight));
            top += kPanelPitch;
        }
    }
}

void buildVehicleParts(QWidget* page, PageBuilder& build)
{
    QGroupBox* frame = build.frame(page, "fraDisplayedSprites", "Vehicle parts:", QRect(3720, 0, 3495, 6135));
    build.label(frame, "Nr of vehicle parts:", 120, 240, 1635);
    build.optionField(frame, "cbxNrOfDisplayedSprites", kNoIndex, 1800, 240, 975);

    auto* bar = new platform::ListBar(frame);
    bar->setGeometry(TwipsRect(120, 600, 900, 3975));
    build.named(bar, "lbVehParts");

    const PanelRow rows[] = {
        {"txtVehPosField0", "field_0:", false, true}, {"txtVehPosField1", "field_1:", false, true},
        {"txtVehPosField2", "field_2:", false, true}, {"txtVehPosField3", "field_3:", false, true},
        {"cbxVehPosField4", "Sprite:", true, false},  {"txtVehPosField5", "Effect pos.:", false, false},
    };
    for (int k = 0; k < kArraySize; ++k) {
        QWidget* panel = build.panel(frame, "picVehiclePart", k, QRect(1080, 600, 2295, 2115));
        int top = 0;
        for (const PanelRow& row : rows) {
            build.label(panel, row.label, 0, top, kPanelLabelWidth);
            if (row.option)
                build.optionField(panel, row.name, k, kPanelFieldLeft, top, 1455, row.yellow);
            else
                build.textField(panel, row.name, k, kPanelFieldLeft, top, kPanelTextWidth, row.yellow);
            top += kPanelPitch;
        }
    }
}

void buildVisualEffects(QWidget* page, PageBuilder& build)
{
    QGroupBox* frame = build.frame(page, "fraVisualEffects", "Visual effects:", QRect(7320, 0, 3015, 1335));
    build.label(frame, "Vis. FX type:", 120, 240, 1095);
    build.optionField(frame, "cbxVisFxType", kNoIndex, 1260, 240, 1635);
    build.label(frame, "Visual effect:", 120, 585, 1095);
    build.optionField(frame, "cbxVisualEffect", kNoIndex, 1260, 585, 1635);
    build.label(frame, "Vis. FX height:", 120, 930, 1095);
    build.textField(frame, "txtVisFxHeight", kNoIndex, 1260, 930, 615);
}

void buildGraphicsMiscellaneous(QWidget* page, PageBuilder& build)
{
    QGroupBox* frame = build.frame(page, "fraGraphicsMisc", "Miscellaneous:", QRect(7320, 1440, 3015, 4695));
    build.label(frame, "Color type:", 120, 240, 1095);
    build.optionField(frame, "cbxColorType", kNoIndex, 1260, 240, 1635);
}

} // namespace

void BuildGraphicsPage(QWidget* page, PageBuilder& build)
{
    buildSprites(page, build);
    buildVehicleParts(page, build);
    buildVisualEffects(page, build);
    buildGraphicsMiscellaneous(page, build);
}

} // namespace editor
