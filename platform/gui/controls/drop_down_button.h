#pragma once

#include <QToolButton>

namespace platform {

// A tool button split in two: its main part clicks as usual, its arrow part reports arrowPressed
// instead of opening a menu of its own, so that the owner decides what to show there.
class DropDownButton : public QToolButton {
    Q_OBJECT
public:
    explicit DropDownButton(QWidget* parent = nullptr);
    // Whether a point in the button's own coordinates lies on the arrow part.
    bool onArrow(const QPoint& pos) const;

signals:
    void arrowPressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace platform
