#pragma once

#include <QString>
#include <optional>

class QWidget;

// The bogey position of a sprite set, worked out from the picture of the set's horizontal view.
namespace editor {

class VehicleDefinition;

// The number of the picture that shows sprite set k side-on: the pictures of every earlier set
// (in use or not) come first, then an eighth of the set's own turn. No value when a field of the
// sets involved is not a whole number or a product or sum leaves the signed 32-bit range.
std::optional<int> HorizontalImageNumber(const VehicleDefinition& vehicle, int k);

// The picture's proposed file name: at least three digits, then ".png" (8 gives "008.png").
QString ProposedSpriteFileName(int imageNumber);

// The bogey position for a visible width: the width times the square root of two, rounded half to
// even, plus one. No value when it leaves the signed 32-bit range.
std::optional<int> BogeyPositionForWidth(int width);

// Sprite set k's "..." button: proposes the horizontal picture in an open dialog showing thumbnails,
// measures the chosen picture and writes the bogey position into txtSpriteField6(k). Any failure,
// and cancelling, ends it without a message and without changing anything.
void CalculateBogeyPosition(VehicleDefinition& vehicle, int k, QWidget* owner);

} // namespace editor
