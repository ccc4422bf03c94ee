#include "app/editor/field_reactions.h"

#include <QLineEdit>

#include "app/vehicle/settings.h"
#include "app/vehicle/vehicle_definition.h"
#include "app/objectxml/object_name.h"
#include "platform/gui/compact_path.h"
#include "platform/gui/folder_picker.h"

namespace editor {
namespace {

const QString kCompatibleEntry = QStringLiteral("txtCompatible");
const QString kInternalName = QStringLiteral("txtInternalName");
const QString kDescriptionUS = QStringLiteral("txtDescriptionUS");
const QString kSpriteFolderTitle = QStringLiteral("Select the folder that contains your sprites");

} // namespace

void AddCompatibleVehicle(VehicleDefinition& vehicle)
{
    QString name = vehicle.text(kCompatibleEntry);
    if (name.isEmpty())
        return;
    name = objectxml::FixObjectName(name);
    vehicle.setText(kCompatibleEntry, name);
    // Exact comparison: an entry read from a file in lower case is another name.
    if (vehicle.compatible().contains(name, Qt::CaseSensitive))
        return;
    vehicle.addCompatible(name);
}

void RemoveCompatibleVehicle(VehicleDefinition& vehicle, int row)
{
    vehicle.removeCompatibleAt(row);
}

void CopyUsDescription(VehicleDefinition& vehicle)
{
    // In the command's own order (French before German, unlike the window). Read afresh for each
    // target: a reaction to one copy could change the source.
    for (const char* target : {"txtDescription11", "txtDescription9", "txtDescriptionIT", "txtDescriptionES",
                               "txtDescriptionFR", "txtDescriptionDE", "txtDescriptionUK"})
        vehicle.setText(QLatin1String(target), vehicle.text(kDescriptionUS));
}

void CleanDescription(VehicleDefinition& vehicle, const QString& field)
{
    vehicle.setText(field, vehicle.text(field).replace(QLatin1Char('"'), QLatin1Char('\'')));
    vehicle.setText(field, vehicle.text(field).remove(QLatin1Char('<')));
    vehicle.setText(field, vehicle.text(field).remove(QLatin1Char('>')));
}

void FixInternalName(VehicleDefinition& vehicle)
{
    QString name = vehicle.text(kInternalName);
    vehicle.setText(kInternalName, objectxml::FixObjectName(name));
}

void ChooseSpriteFolder(VehicleDefinition& vehicle, QLineEdit* folderBox)
{
    if (vehicle.spriteFolder().isEmpty())
        vehicle.setSpriteFolder(Settings().WorkingFolder);
    vehicle.setSpriteFolder(platform::BrowseForFolder(nullptr, vehicle.spriteFolder(), kSpriteFolderTitle));
    // The box follows every change of the folder already; shown here too for a folder kept as it was.
    if (folderBox)
        platform::ShowCompactPath(folderBox, vehicle.spriteFolder());
}

} // namespace editor
