#pragma once

#include <QString>
#include <optional>

#include "platform/path_limits.h"

class QFont;
class QLineEdit;
class QWidget;

// Folder paths shown in text boxes are shortened so they fit the box, whole components in the
// middle giving way to an ellipsis; the full path always stays with the caller.
namespace platform {

// The path (up to its first NUL) shortened to fit `width` pixels in `font`: its first component,
// an ellipsis and as many of its last components as fit (the last one cut short when it alone is
// too wide), never wider than `width`; a path that already fits comes back unchanged. Like the 8-bit shell routine it stands in for, characters outside
// the code page come back as '?'. No value for a path of kCompactPathBufferLength characters or
// more: callers that report it treat it as the invalid-argument error (5).
std::optional<QString> CompactPath(const QString& path, const QFont& font, int width);
std::optional<QString> CompactPath(const QString& path, const QWidget* widget, int width);

// The width every folder box compacts to: 96 % of the box's width in pixels, halves to even.
int CompactWidthFor(const QWidget* box);

// Shows the path in the box shortened to CompactWidthFor(box) with the font of the window that
// holds the box; a path too long to compact is shown in full. Returns false in that case.
bool ShowCompactPath(QLineEdit* box, const QString& path);

} // namespace platform
