#pragma once

#include "platform/component/server_module.h"
#include "simfile/ts_interfaces.h"

namespace quillset {

// The library's component server: its type library, its two classes and its live-object count.
platform::component::ServerModule& module();

// New objects for callers linked with the library (others create them by ProgID).
Ref<ITSFile> newTSFile();
Ref<ITSFileItem> newTSFileItem();

} // namespace quillset
