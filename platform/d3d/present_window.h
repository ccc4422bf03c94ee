#pragma once

// The window a device presents into. It paints the last presented frame stretched over the
// window, as Direct3D's Present stretches the back buffer over the client area (the host paints
// nothing itself), and shows its top-level window full screen while the device is full screen.

#include <QImage>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <memory>

namespace d3d {

class PresentWindow {
public:
    PresentWindow();
    // Paints nothing more into the window (a new device may take it over) and shows a
    // full-screen window normally again.
    ~PresentWindow();
    PresentWindow(const PresentWindow&) = delete;
    PresentWindow& operator=(const PresentWindow&) = delete;

    // The window's client size in device pixels.
    static QSize pixelSize(const QWidget& window);

    // Presents into window from now on (none: nowhere); full screen shows its top-level window
    // over the screen, windowed shows a window made full screen before normally again. The last
    // frame is forgotten.
    void attach(QWidget* window, bool fullScreen);
    // Shows frame, which the window paints from where it lies until the next show or attach (no
    // copy is kept: a copy sharing the pixels would make the device's next read-back copy them).
    void show(const QImage& frame);
    QImage presented() const { return presented_ ? *presented_ : QImage(); }

private:
    class Painter;
    void detach();

    QPointer<QWidget> window_;
    QPointer<QWidget> fullScreen_;
    std::unique_ptr<Painter> painter_;
    const QImage* presented_ = nullptr;
};

} // namespace d3d
