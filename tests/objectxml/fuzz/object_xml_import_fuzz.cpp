// Fuzz entry: object XML bytes imported into a vehicle, as Open XML reads a file.
#include <cstddef>
#include <cstdint>

#include "app/objectxml/object_xml_import.h"
#include "app/vehicle/vehicle_definition.h"
#include "platform/codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    editor::VehicleDefinition vehicle;
    vehicle.reset();
    objectxml::ApplyObjectXml(platform::fromAnsi(bytes), vehicle);
    return 0;
}
