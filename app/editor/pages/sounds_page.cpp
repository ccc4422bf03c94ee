// The Sounds page: the start and running sounds with their previews.
#include <QGroupBox>
#include <QRect>

#include "app/editor/pages/page_builder.h"

namespace editor {

void BuildSoundsPage(QWidget* page, PageBuilder& build)
{
    QGroupBox* frame = build.frame(page, "fraSoundEffects", "Sound effects:", QRect(0, 0, 10335, 6135));
    constexpr int kLabelWidth = 1320, kFieldLeft = 1560, kFieldWidth = 3015, kPlayLeft = 4695, kPlayWidth = 975;
    build.fieldLabel(frame, "cbxStartSoundEffect", 120, 240, kLabelWidth);
    build.optionField(frame, "cbxStartSoundEffect", kNoIndex, kFieldLeft, 240, kFieldWidth);
    build.button(frame, "cmdPlayStartSound", kNoIndex, "Play",
                 QRect(kPlayLeft, 240, kPlayWidth, PageBuilder::kOptionHeight));
    build.fieldLabel(frame, "cbxRunningSoundEffect", 120, 645, kLabelWidth);
    build.optionField(frame, "cbxRunningSoundEffect", kNoIndex, kFieldLeft, 645, kFieldWidth);
    build.button(frame, "cmdPlayRunningSound", kNoIndex, "Play",
                 QRect(kPlayLeft, 645, kPlayWidth, PageBuilder::kOptionHeight));
}

} // namespace editor
