#pragma once

#include <QtGlobal>
#include <functional>

class QMouseEvent;

// The small rules of the viewport control that need no window and no device: colour order, twips,
// the orthographic view size, the frame-rate counter and the About gesture.
namespace orbicam {

// Mouse buttons and the Shift state as the control's events report them.
enum MouseButtonCode : qint16 { kButtonLeft = 1, kButtonRight = 2, kButtonMiddle = 4 };
enum ShiftCode : qint16 { kShiftKey = 1, kCtrlKey = 2, kAltKey = 4 };

// The device's 0x00RRGGBB clear and fog colour of an OLE colour 0x00BBGGRR. A system colour (top bit
// set) passes unchanged.
quint32 deviceColourOf(quint32 oleColour);

// A length in twips as whole pixels, halves to the even neighbour.
int pixelsFromTwips(double twips, double twipsPerPixel);

// The size of the orthographic view at the camera distance for a viewport of width x height pixels:
// height 2 tan(fov / 2) distance, width height * width / height. Raises the division error while
// the viewport has no height.
struct ViewSize {
    float width;
    float height;
};
ViewSize orthographicViewSize(float fieldOfView, float cameraDistance, int viewportWidth, int viewportHeight);
// The aspect ratio of a perspective projection; the same division error.
float aspectRatio(int viewportWidth, int viewportHeight);

// The error number and text of a division by zero.
inline constexpr int kErrDivisionByZero = 11;
[[noreturn]] void raiseDivisionByZero();

// Whether a press of `button` with `shift` is the hidden gesture that shows the About window:
// the right button with Ctrl and Alt and nothing else.
inline bool isAboutGesture(qint16 button, qint16 shift)
{
    return button == kButtonRight && shift == (kCtrlKey | kAltKey);
}

// Counts frames and keeps the count of the last period of at least a second. The tick is the
// system's 32-bit millisecond tick, read through `tick` so that tests can turn it; differences are
// taken modulo 2^32, so a period across the tick's wrap-around is measured right.
class FrameRateCounter {
public:
    using TickSource = std::function<quint32()>;

    FrameRateCounter();
    void setTickSource(TickSource tick);
    quint32 tick() const { return tick_(); }

    // Starts a period now.
    void start();
    // Counts one frame; returns the frames shown (the previous period's count, 0 until one passed).
    int count();
    int framesShown() const { return shown_; }

    // The system's millisecond tick: monotonic, 32 bits, wrapping after about 49.7 days.
    static quint32 systemTick();

private:
    TickSource tick_;
    quint32 lastCount_ = 0;
    int counted_ = 0;
    int shown_ = 0;
};

} // namespace orbicam
