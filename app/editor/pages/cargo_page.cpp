// The Cargo page: the number of cargo slots and the four slots.
#include <QGroupBox>
#include <QRect>

#include "app/editor/pages/page_builder.h"

namespace editor {

void BuildCargoPage(QWidget* page, PageBuilder& build)
{
    QGroupBox* frame = build.frame(page, "fraCargo", "Cargo:", QRect(0, 0, 10335, 6135));
    build.fieldLabel(frame, "cbxNrOfCargoSlots", 120, 240, 1395);
    build.optionField(frame, "cbxNrOfCargoSlots", kNoIndex, 1560, 240, 975);

    build.listBar(frame, "lbCargoSlots", QRect(120, 600, 900, 4935));

    // Two rows 360 twips apart, fields 1080 twips from the panel's left edge. The panels start
    // hidden: a new vehicle has no cargo slot.
    for (int k = 0; k < kArraySize; ++k) {
        QWidget* panel = build.panel(frame, "picCargoSlot", k, QRect(1080, 600, 5415, 675));
        build.fieldLabel(panel, "cbxCargoType", 0, 0, 1035);
        build.optionField(panel, "cbxCargoType", k, 1080, 0, 4335);
        build.fieldLabel(panel, "txtCargoAmount", 0, 360, 1035);
        build.textField(panel, "txtCargoAmount", k, 1080, 360, 615);
        panel->hide();
    }
}

} // namespace editor
