#pragma once

#include <QPainterPath>
#include <QPointer>
#include <QString>
#include <QWidget>

// Help balloons on edit fields: a title with the information icon and a wrapped text in a rounded
// bubble whose pointer points at the field. One balloon is on screen at a time; it goes away when
// the user types in its field, the field loses the focus or its window moves, and the next
// balloon replaces it.
namespace platform {

// Shows (show == true) or hides the balloon of an edit field. Gives true when the request was
// carried out, false when the platform has no balloons (IsXP() false) or there is no field.
bool ShowEditBalloon(const QString& title, const QString& text, QWidget* edit, bool show);

class BalloonTip : public QWidget {
    Q_OBJECT
public:
    // The balloon on screen, or nullptr.
    static BalloonTip* current();
    // Replaces any balloon with one on target.
    static BalloonTip* showOn(QWidget* target, const QString& title, const QString& text);
    // Removes the balloon if it is the one on target.
    static void hideFrom(QWidget* target);
    // Removes whatever balloon is on screen.
    static void dismissCurrent();

    QString title() const { return title_; }
    QString text() const { return text_; }
    QWidget* target() const { return target_; }
    // True when the balloon sits above its field because there was no room below.
    bool pointsDown() const { return pointsDown_; }
    // The screen point the pointer's tip touches.
    QPoint anchor() const { return anchor_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    BalloonTip(QWidget* target, const QString& title, const QString& text);
    void layoutContent();
    void placeAtTarget();
    QPainterPath outline() const;
    void watch(QObject* object);
    void dismiss();

    QPointer<QWidget> target_;
    QList<QPointer<QObject>> watched_;
    QString title_;
    QString text_;
    QSize bubbleSize_;
    QRect iconRect_;   // icon, title and text, relative to the body's top left
    QRect titleRect_;
    QRect textRect_;
    QRect bubble_;     // the rounded body, in widget coordinates
    int pointerX_ = 0; // the pointer's tip, in widget coordinates
    bool pointsDown_ = false;
    QPoint anchor_;
};

} // namespace platform
