#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace editor {

// Tells when a field of the window gets or loses the keyboard focus, by the user or by code. The
// window losing or regaining activation, or a popup opening over it, moves no focus between
// fields: the field that had it keeps it, and nothing is told.
class FieldFocusWatcher : public QObject {
public:
    using Handler = std::function<void(QWidget* field)>;
    FieldFocusWatcher(Handler gotFocus, Handler lostFocus, QObject* parent = nullptr);

    void watch(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler gotFocus_;
    Handler lostFocus_;
    // The field that has the focus within the window, kept while the window is inactive.
    QPointer<QWidget> focused_;
};

} // namespace editor
