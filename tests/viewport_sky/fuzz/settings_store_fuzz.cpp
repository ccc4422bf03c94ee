#include <cstddef>
#include <cstdint>

#include "platform/settings_store.h"

namespace {

bool sameSetting(const platform::StoredSetting& a, const platform::StoredSetting& b)
{
    return a.application == b.application && a.section == b.section && a.key == b.key && a.value == b.value;
}

} // namespace

// The store's file is outside input: any bytes parse, and what is written back parses to the same
// settings and the same other lines, byte for byte and in the same places.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const platform::SettingsStoreText text = platform::ParseSettingsStore(bytes);
    const QByteArray written = platform::WriteSettingsStore(text);
    const platform::SettingsStoreText again = platform::ParseSettingsStore(written);
    if (again.settings().size() != text.settings().size() || again.lines().size() != text.lines().size())
        __builtin_trap();
    for (qsizetype i = 0; i < text.settings().size(); ++i) {
        if (!sameSetting(again.settings()[i], text.settings()[i]))
            __builtin_trap();
    }
    for (qsizetype i = 0; i < text.lines().size(); ++i) {
        if (again.lines()[i].setting != text.lines()[i].setting || again.lines()[i].other != text.lines()[i].other)
            __builtin_trap();
    }
    if (platform::WriteSettingsStore(again) != written)
        __builtin_trap();
    return 0;
}
