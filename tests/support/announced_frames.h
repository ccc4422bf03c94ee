#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/gui/frame_extents.h"
#include "platform/gui/window_placement.h"

// Stands in for the window manager: announces `frame` for every window (none while it is empty),
// counts the requests, and delivers a late announcement when a test calls announce(). Windows
// handed `placement` are placed with these frames; it outlives them.
class AnnouncedFrames : public platform::FrameExtents {
public:
    explicit AnnouncedFrames(std::optional<QMargins> frame) : frame(frame) {}
    AnnouncedFrames(const AnnouncedFrames&) = delete;
    AnnouncedFrames& operator=(const AnnouncedFrames&) = delete;

    std::optional<QMargins> frame;
    int requests = 0;
    platform::WindowPlacement placement{*this};

    void request(QWidget&) override { ++requests; }
    std::optional<QMargins> announced(const QWidget&) override { return frame; }
    void whenAnnounced(const QWidget&, QObject* context, std::function<void()> then) override
    {
        waiting_.push_back({context, std::move(then)});
    }

    void announce(const QMargins& announcedFrame)
    {
        frame = announcedFrame;
        for (auto& w : std::exchange(waiting_, {}))
            if (w.context)
                w.then();
    }

private:
    struct Waiting {
        QPointer<QObject> context;
        std::function<void()> then;
    };
    std::vector<Waiting> waiting_;
};

// Twice the distance from the centre of the window's frame to the centre of `area`, so that 1 is
// half a pixel: an odd size left over cannot be split evenly.
inline QPoint DoubledOffCentre(const QWidget& window, const QMargins& frame, const QRect& area)
{
    const QRect framed = window.geometry().marginsAdded(frame);
    return QPoint(2 * framed.x() + framed.width() - 2 * area.x() - area.width(),
                  2 * framed.y() + framed.height() - 2 * area.y() - area.height());
}

inline bool WithinHalfAPixel(const QPoint& doubledOffCentre)
{
    return qAbs(doubledOffCentre.x()) <= 1 && qAbs(doubledOffCentre.y()) <= 1;
}
