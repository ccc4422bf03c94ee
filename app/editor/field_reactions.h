#pragma once

#include <QString>
#include <QStringList>

class QLineEdit;

// What the main window does when the user leaves a field or presses one of the small buttons
// beside the fields, on the vehicle definition itself; the window passes its events on here.
namespace editor {

class VehicleDefinition;

// The description fields (DescriptionFields() of the field catalogue) are cleaned when the user
// leaves them.

// ">": the entry box's text becomes a proper object name and, unless the list holds exactly that
// name already, is appended to the compatible vehicles. An empty box does nothing.
void AddCompatibleVehicle(VehicleDefinition& vehicle);

// "<": removes the compatible vehicle at this row; no row (-1) does nothing.
void RemoveCompatibleVehicle(VehicleDefinition& vehicle, int row);

// "Copy US to all": the US description into every other language.
void CopyUsDescription(VehicleDefinition& vehicle);

// Leaving a description: double quotes become single quotes and angle brackets go, as the game's
// XML could not hold them. Each step writes the field back on its own.
void CleanDescription(VehicleDefinition& vehicle, const QString& field);

// Leaving the internal name: it becomes the eight-character upper-case object name.
void FixInternalName(VehicleDefinition& vehicle);

// The sprite folder's "...": asks for the folder, starting at the sprite folder or, while there is
// none, at the working folder (which it then keeps even on cancel); the box shows the folder
// shortened to its width.
void ChooseSpriteFolder(VehicleDefinition& vehicle, QLineEdit* folderBox);

} // namespace editor
