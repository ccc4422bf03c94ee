// Build step: typesets the user's read-me as the program folder's manual.pdf, so the About
// window's Manual button opens the same guide as a printable document.
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <cstdio>

namespace {
// The read-me is laid out for 80 columns; the page keeps its line breaks as they are.
constexpr int kColumns = 80;
constexpr qreal kMarginMillimetres = 18;
} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_manual <readme.txt> <manual.pdf>\n");
        return 2;
    }
    // Typesetting needs fonts, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_manual: cannot read %s\n", argv[1]);
        return 1;
    }
    const QStringList lines = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'));

    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setTitle(QStringLiteral("Plinthwork for Tarnwick - User's manual"));
    pdf.setCreator(QStringLiteral("Plinthwork"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
                       QPageLayout::Millimeter);

    QPainter painter(&pdf);
    const QRectF page = painter.viewport();
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(100);
    // Scale the font so that a full line of the read-me just fits the page's width.
    const qreal columnWidth = QFontMetricsF(font, &pdf).horizontalAdvance(QString(kColumns, QLatin1Char('M')));
    font.setPixelSize(qMax(1, int(100 * page.width() / columnWidth)));
    painter.setFont(font);
    const QFontMetricsF metrics(font, &pdf);
    const qreal lineHeight = metrics.lineSpacing();

    qreal y = metrics.ascent();
    for (const QString& line : lines) {
        if (y > page.height()) {
            pdf.newPage();
            y = metrics.ascent();
        }
        painter.drawText(QPointF(0, y), QString(line).remove(QLatin1Char('\r')));
        y += lineHeight;
    }
    return painter.end() ? 0 : 1;
}
