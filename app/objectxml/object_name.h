#pragma once

#include <QString>

namespace objectxml {

// The eight-character rule for game object names: name is cut to its first eight characters or
// filled up with blanks to eight (keeping its letters' case); the result is that text in upper case.
// Blanks count as characters and are never trimmed.
QString FixObjectName(QString& name);

} // namespace objectxml
