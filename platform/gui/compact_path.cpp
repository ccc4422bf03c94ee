#include "platform/gui/compact_path.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>
#include <cmath>

#include "platform/codepage.h"

namespace platform {
namespace {
constexpr double kBoxWidthShare = 0.96;
constexpr QChar kSeparator = u'/';
const QString kEllipsis = QStringLiteral("\u2026");

// A path that does not fit: its first component, an ellipsis in place of the components after it,
// and as many of the last components as fit; without the first one when that is what leaves room
// for the last; the last one cut short at its end when it alone is too wide. Never wider than
// `width`: at widths too narrow even for that it shrinks to the ellipsis, or to nothing.
QString CompactByComponents(const QString& path, const QFontMetrics& metrics, int width)
{
    auto fits = [&](const QString& text) { return metrics.horizontalAdvance(text) <= width; };
    qsizetype start = 0;
    while (start < path.size() && path[start] == kSeparator)
        ++start;
    const QString lead = path.left(start);
    const bool folder = path.size() > start && path.endsWith(kSeparator);
    const QString trail = folder ? QString(kSeparator) : QString();
    const QStringList parts = path.mid(start, path.size() - start - trail.size()).split(kSeparator);
    const qsizetype n = parts.size();

    // Keeping the first component before dropping it; of the last ones, as many as fit.
    for (const qsizetype first : {1, 0}) {
        for (qsizetype last = n - first - 1; last >= 1; --last) {
            QStringList shown = parts.mid(0, first);
            shown << kEllipsis;
            shown << parts.mid(n - last);
            const QString candidate = lead + shown.join(kSeparator) + trail;
            if (fits(candidate))
                return candidate;
        }
    }
    const QString head = n > 1 ? lead + kEllipsis + kSeparator : lead;
    const QString& lastPart = parts.last();
    for (qsizetype keep = lastPart.size() - 1; keep >= 0; --keep) {
        const QString candidate = head + lastPart.left(keep) + kEllipsis + trail;
        if (fits(candidate))
            return candidate;
    }
    return fits(kEllipsis) ? kEllipsis : QString();
}

} // namespace

std::optional<QString> CompactPath(const QString& path, const QFont& font, int width)
{
    // The length counts the whole text handed over, NUL and all: only the display stops at a NUL.
    if (path.size() >= kCompactPathBufferLength)
        return std::nullopt;
    const qsizetype nul = path.indexOf(QChar(u'\0'));
    // Measured as the box will show it: in the code page, where other characters are '?'.
    const QString shown = fromAnsi(toAnsi(nul < 0 ? path : path.left(nul)));
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(shown) <= width ? shown : CompactByComponents(shown, metrics, width);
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
