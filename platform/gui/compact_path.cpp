#include "platform/gui/compact_path.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QWidget>
#include <cmath>

#include "platform/codepage.h"

namespace platform {
namespace {
constexpr double kBoxWidthShare = 0.96;
}

std::optional<QString> CompactPath(const QString& path, const QFont& font, int width)
{
    // The length counts the whole text handed over, NUL and all: only the display stops at a NUL.
    if (path.size() >= kCompactPathBufferLength)
        return std::nullopt;
    const qsizetype nul = path.indexOf(QChar(u'\0'));
    const QString shown = nul < 0 ? path : path.left(nul);
    const QFontMetrics metrics(font);
    const QString elided = metrics.horizontalAdvance(shown) <= width
                               ? shown
                               : metrics.elidedText(shown, Qt::ElideMiddle, qMax(width, 0));
    return fromAnsi(toAnsi(elided));
}

std::optional<QString> CompactPath(const QString& path, const QWidget* widget, int width)
{
    return CompactPath(path, widget ? widget->font() : QFont(), width);
}

int CompactWidthFor(const QWidget* box)
{
    return static_cast<int>(std::nearbyint(box->width() * kBoxWidthShare));
}

bool ShowCompactPath(QLineEdit* box, const QString& path)
{
    // Measured with the font of the window that holds the box, which its boxes inherit.
    const std::optional<QString> compact = CompactPath(path, box->window(), CompactWidthFor(box));
    box->setText(compact.value_or(path));
    return compact.has_value();
}

} // namespace platform
