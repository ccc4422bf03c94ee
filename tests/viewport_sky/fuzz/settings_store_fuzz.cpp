#include <cstddef>
#include <cstdint>

#include "platform/settings_store.h"

// The store's file is outside input: any bytes parse, and what is written back parses to the same.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const platform::SettingsStoreText text = platform::ParseSettingsStore(bytes);
    const platform::SettingsStoreText again = platform::ParseSettingsStore(platform::WriteSettingsStore(text));
    if (again.settings.size() != text.settings.size())
        __builtin_trap();
    for (qsizetype i = 0; i < text.settings.size(); ++i) {
        if (again.settings[i].value != text.settings[i].value || again.settings[i].key != text.settings[i].key)
            __builtin_trap();
    }
    return 0;
}
