#pragma once

#include <QString>

#include "app/vehicle/sprite_list.h"

namespace editor {
class VehicleDefinition;
}

namespace objectxml {

// The whole object XML of a vehicle: TAB-indented lines, each ending with CR LF, and one sprite
// element per entry of sprites when the vehicle's sprite folder is set. Reads the definition at
// the moment of the call and changes neither it nor the list. A value that cannot be read leaves out
// only the line that needs it.
QString GenerateXML(const editor::VehicleDefinition& vehicle, const editor::SpriteList& sprites);

} // namespace objectxml
