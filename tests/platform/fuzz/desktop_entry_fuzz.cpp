// Fuzz entry: a desktop entry file's bytes read as an entry, whose command line is then filled in
// for a document.
#include <cstddef>
#include <cstdint>

#include "platform/gui/desktop_exec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const std::optional<platform::DesktopEntry> entry = platform::parseDesktopEntry(bytes, "de_DE.UTF-8@euro"))
        platform::execCall(*entry, QStringLiteral("/tmp/a b.xml"));
    return 0;
}
