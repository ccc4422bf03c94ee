// The Graphics page: the sprite folder and the four sprite sets, the four vehicle parts, the visual
// effect and the colour type.
#include <QGroupBox>
#include <QLineEdit>
#include <QRect>

#include "app/editor/field_binding.h"
#include "app/editor/text_box.h"
#include "app/editor/pages/page_builder.h"
#include "platform/gui/compact_path.h"

namespace editor {
namespace {

// Rows of the sprite-set and part panels: 360 twips apart, labels at the panel's left edge and
// fields 840 twips from it.
constexpr int kPanelPitch = 360;
constexpr int kPanelLabelWidth = 825;
constexpr int kPanelFieldLeft = 840;
constexpr int kPanelTextWidth = 615;

// One row of a sprite-set or part panel: the field's label and the field.
void panelRow(QWidget* panel, PageBuilder& build, const char* name, int index, int top, int optionWidth)
{
    build.fieldLabel(panel, name, 0, top, kPanelLabelWidth);
    if (FindField(QLatin1String(name))->kind == FieldKind::Option)
        build.optionField(panel, name, index, kPanelFieldLeft, top, optionWidth);
    else
        build.textField(panel, name, index, kPanelFieldLeft, top, kPanelTextWidth);
}

void buildSprites(QWidget* page, PageBuilder& build)
{
    QGroupBox* frame = build.frame(page, "fraSprites", "Sprites:", QRect(0, 0, 3615, 6135));
    build.fieldLabel(frame, "txtSpriteFolder", 120, 240, 2895);
    auto* folder = NewTextBox(frame);
    folder->setGeometry(TwipsRect(120, 525, 2970, PageBuilder::kTextHeight));
    folder->setReadOnly(true);
    build.named(folder, "txtSpriteFolder");
    // The box shows the folder shortened to its width; the definition keeps the full path.
    build.binder().bindDisplay(folder, "txtSpriteFolder",
                               [](QLineEdit* box, const QString& path) { platform::ShowCompactPath(box, path); });
    build.button(frame, "cmdSelectSpriteFolder", kNoIndex, "...", QRect(3150, 525, 375, PageBuilder::kTextHeight));
    build.fieldLabel(frame, "cbxNrOfSprites", 120, 870, 1395);
    build.optionField(frame, "cbxNrOfSprites", kNoIndex, 1560, 870, 975);
    build.fieldLabel(frame, "cbxBogeySprites", 120, 1215, 1395);
    build.optionField(frame, "cbxBogeySprites", kNoIndex, 1560, 1215, 1335);

    build.listBar(frame, "lbSprites", QRect(120, 1560, 900, 3615));

    const char* const rows[] = {
        "txtSpriteField0", "txtSpriteField1", "txtSpriteField2", "txtSpriteField3", "txtSpriteField4",
        "txtSpriteField5", "txtSpriteField6", "txtSpriteField7", "cbxSpriteFlag1",  "cbxSpriteFlagReversed",
    };
    for (int k = 0; k < kArraySize; ++k) {
        QWidget* panel = build.panel(frame, "picSprite", k, QRect(1080, 1560, 2415, 3615));
        int top = 0;
        for (const char* name : rows) {
            panelRow(panel, build, name, k, top, 1575);
            if (QLatin1String(name) == QLatin1String("txtSpriteField6"))
                build.button(panel, "cmdCalculateBogeypos", k, "...",
                             QRect(kPanelFieldLeft + kPanelTextWidth + 60, top, 375, PageBuilder::kTextHeight));
            top += kPanelPitch;
        }
    }
}

void buildVehicleParts(QWidget* page, PageBuilder& build)
{
    QGroupBox* frame = build.frame(page, "fraDisplayedSprites", "Vehicle parts:", QRect(3720, 0, 3495, 6135));
    build.fieldLabel(frame, "cbxNrOfDisplayedSprites", 120, 240, 1635);
    build.optionField(frame, "cbxNrOfDisplayedSprites", kNoIndex, 1800, 240, 975);

    build.listBar(frame, "lbVehParts", QRect(120, 600, 900, 3975));

    for (int k = 0; k < kArraySize; ++k) {
        QWidget* panel = build.panel(frame, "picVehiclePart", k, QRect(1080, 600, 2295, 2115));
        int top = 0;
        for (const char* name : {"txtVehPosField0", "txtVehPosField1", "txtVehPosField2", "txtVehPosField3",
                                 "cbxVehPosField4", "txtVehPosField5"}) {
            panelRow(panel, build, name, k, top, 1455);
            top += kPanelPitch;
        }
    }
}

void buildVisualEffects(QWidget* page, PageBuilder& build)
{
    QGroupBox* frame = build.frame(page, "fraVisualEffects", "Visual effects:", QRect(7320, 0, 3015, 1335));
    build.fieldLabel(frame, "cbxVisFxType", 120, 240, 1095);
    build.optionField(frame, "cbxVisFxType", kNoIndex, 1260, 240, 1635);
    build.fieldLabel(frame, "cbxVisualEffect", 120, 585, 1095);
    build.optionField(frame, "cbxVisualEffect", kNoIndex, 1260, 585, 1635);
    build.fieldLabel(frame, "txtVisFxHeight", 120, 930, 1095);
    build.textField(frame, "txtVisFxHeight", kNoIndex, 1260, 930, 615);
}

void buildGraphicsMiscellaneous(QWidget* page, PageBuilder& build)
{
    QGroupBox* frame = build.frame(page, "fraGraphicsMisc", "Miscellaneous:", QRect(7320, 1440, 3015, 4695));
    build.fieldLabel(frame, "cbxColorType", 120, 240, 1095);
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
