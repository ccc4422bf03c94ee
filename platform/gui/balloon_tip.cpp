#include "platform/gui/balloon_tip.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QToolTip>

#include "platform/gui/os_version.h"

namespace platform {
namespace {
constexpr int kMaxContentWidth = 320;
constexpr int kMargin = 8;
constexpr int kIconSize = 16;
constexpr int kIconGap = 6;     // icon to title
constexpr int kTitleGap = 4;    // title to text
constexpr int kRadius = 6;
constexpr int kPointerHeight = 12;
constexpr int kPointerHalfWidth = 8;
constexpr int kPointerInset = 20;   // the pointer's distance from the body's left edge
constexpr int kAnchorInset = 16;    // how far into the field the pointer points
constexpr int kTextFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

QPointer<BalloonTip>& currentBalloon()
{
    static QPointer<BalloonTip> balloon;
    return balloon;
}

bool isModifierOnly(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

QFont titleFontOf(const QFont& base)
{
    QFont font = base;
    font.setBold(true);
    return font;
}
} // namespace

bool ShowEditBalloon(const QString& title, const QString& text, QWidget* edit, bool show)
{
    if (!IsXP() || !edit)
        return false;
    if (show)
        BalloonTip::showOn(edit, title, text);
    else
        BalloonTip::hideFrom(edit);
    return true;
}

BalloonTip* BalloonTip::current() { return currentBalloon().data(); }

BalloonTip* BalloonTip::showOn(QWidget* target, const QString& title, const QString& text)
{
    dismissCurrent();
    auto* balloon = new BalloonTip(target, title, text);
    currentBalloon() = balloon;
    balloon->show();
    return balloon;
}

void BalloonTip::hideFrom(QWidget* target)
{
    BalloonTip* balloon = current();
    if (balloon && balloon->target_ == target)
        balloon->dismiss();
}

void BalloonTip::dismissCurrent()
{
    if (BalloonTip* balloon = current())
        balloon->dismiss();
}

BalloonTip::BalloonTip(QWidget* target, const QString& title, const QString& text)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      target_(target), title_(title), text_(text)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(QToolTip::font());
    setPalette(QToolTip::palette());
    layoutContent();
    placeAtTarget();

    // The field itself, and the combo box that takes the keys and focus for an option list's
    // edit part, decide when the balloon goes.
    watch(target);
    if (QWidget* proxy = target->focusProxy())
        watch(proxy);
    if (QWidget* window = target->window(); window != target)
        watch(window);
    connect(target, &QObject::destroyed, this, &BalloonTip::dismiss);
}

void BalloonTip::layoutContent()
{
    const QFontMetrics textMetrics(font());
    const QFontMetrics titleMetrics(titleFontOf(font()));
    const int titleIndent = kIconSize + kIconGap;

    // As wide as the longer of title and text want, up to the limit; both wrap within it.
    const int wantedText = textMetrics.horizontalAdvance(text_);
    const int wantedTitle = titleIndent + titleMetrics.horizontalAdvance(title_);
    const int width = std::min(kMaxContentWidth, std::max(wantedText, wantedTitle));

    const QRect titleBounds =
        titleMetrics.boundingRect(QRect(0, 0, width - titleIndent, 10000), kTextFlags, title_);
    const QRect textBounds = textMetrics.boundingRect(QRect(0, 0, width, 10000), kTextFlags, text_);

    const int headHeight = std::max(kIconSize, titleBounds.height());
    iconRect_ = QRect(kMargin, kMargin + (headHeight - kIconSize) / 2, kIconSize, kIconSize);
    titleRect_ = QRect(kMargin + titleIndent, kMargin, width - titleIndent, headHeight);
    textRect_ = QRect(kMargin, kMargin + headHeight + kTitleGap, width, textBounds.height());
    bubbleSize_ = QSize(width + 2 * kMargin, textRect_.bottom() + 1 + kMargin);
    if (text_.isEmpty())
        bubbleSize_.setHeight(kMargin + headHeight + kMargin);
}

void BalloonTip::placeAtTarget()
{
    const int totalHeight = bubbleSize_.height() + kPointerHeight;
    const int anchorX = std::min(kAnchorInset, target_->width() / 2);
    QScreen* screen = target_->screen() ? target_->screen() : QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 10000, 10000);

    // Below the field by preference, above it when the screen ends first.
    anchor_ = target_->mapToGlobal(QPoint(anchorX, target_->height()));
    pointsDown_ = anchor_.y() + totalHeight > avail.bottom() + 1;
    if (pointsDown_)
        anchor_ = target_->mapToGlobal(QPoint(anchorX, 0));

    const int width = bubbleSize_.width();
    int left = anchor_.x() - kPointerInset;
    left = std::max(avail.left(), std::min(left, avail.right() + 1 - width));
    const int top = pointsDown_ ? anchor_.y() - totalHeight : anchor_.y();

    pointerX_ = std::clamp(anchor_.x() - left, kRadius + kPointerHalfWidth,
                           width - kRadius - kPointerHalfWidth);
    bubble_ = QRect(QPoint(0, pointsDown_ ? 0 : kPointerHeight), bubbleSize_);
    setGeometry(left, top, width, totalHeight);
    setMask(QRegion(outline().toFillPolygon().toPolygon()));
}

QPainterPath BalloonTip::outline() const
{
    QPainterPath body;
    body.addRoundedRect(QRectF(bubble_).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);

    QPolygonF pointer;
    if (pointsDown_) {
        const qreal base = bubble_.bottom() - 1;
        pointer << QPointF(pointerX_ - kPointerHalfWidth, base) << QPointF(pointerX_, height() - 0.5)
                << QPointF(pointerX_ + kPointerHalfWidth, base);
    } else {
        const qreal base = bubble_.top() + 1;
        pointer << QPointF(pointerX_ - kPointerHalfWidth, base) << QPointF(pointerX_, 0.5)
                << QPointF(pointerX_ + kPointerHalfWidth, base);
    }
    QPainterPath tip;
    tip.addPolygon(pointer);
    tip.closeSubpath();
    return body.united(tip);
}

void BalloonTip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::ToolTipText), 1));
    painter.setBrush(palette().color(QPalette::ToolTipBase));
    painter.drawPath(outline());

    const QPoint origin = bubble_.topLeft();
    const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this);
    icon.paint(&painter, iconRect_.translated(origin));

    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.setFont(titleFontOf(font()));
    painter.drawText(titleRect_.translated(origin), kTextFlags | Qt::AlignVCenter, title_);
    painter.setFont(font());
    painter.drawText(textRect_.translated(origin), kTextFlags, text_);
}

void BalloonTip::mousePressEvent(QMouseEvent*) { dismiss(); }

bool BalloonTip::eventFilter(QObject* watched, QEvent* event)
{
    const bool onWindow = target_ && watched == target_->window() && watched != target_.data();
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!onWindow && !isModifierOnly(static_cast<QKeyEvent*>(event)))
            dismiss();
        break;
    case QEvent::FocusOut:
        if (!onWindow)
            dismiss();
        break;
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowDeactivate:
        dismiss();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void BalloonTip::watch(QObject* object)
{
    object->installEventFilter(this);
    watched_.append(object);
}

void BalloonTip::dismiss()
{
    if (currentBalloon() == this)
        currentBalloon() = nullptr;
    for (const QPointer<QObject>& object : watched_) {
        if (object)
            object->removeEventFilter(this);
    }
    watched_.clear();
    hide();
    deleteLater();
}

} // namespace platform
