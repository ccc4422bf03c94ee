// Fuzz entry: a settings file's bytes read as settings, then written again.
#include <cstddef>
#include <cstdint>

#include "app/vehicle/settings_file.h"
#include "platform/codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    editor::SettingsFileBytes(editor::SettingsFromText(platform::fromAnsi(bytes), QStringLiteral("/program/")));
    return 0;
}
