// Fuzz entry: a definition file's bytes applied to a vehicle, then saved again.
#include <cstddef>
#include <cstdint>

#include "app/vehicle/definition_file.h"
#include "app/vehicle/vehicle_definition.h"
#include "platform/codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    editor::VehicleDefinition vehicle;
    vehicle.reset();
    editor::LoadFormControls(vehicle, platform::fromAnsi(bytes));
    editor::DefinitionFileBytes(vehicle);
    return 0;
}
