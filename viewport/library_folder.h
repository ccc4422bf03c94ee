#pragma once

#include <QString>

namespace orbicam {

// The folder that holds the orbicam shared library file, without a trailing separator: the home of
// the sky and sun pictures and of the default screenshot prefix.
QString libraryFolder();

// A file in that folder, joined with the native separator.
QString libraryFile(const QString& name);

} // namespace orbicam
