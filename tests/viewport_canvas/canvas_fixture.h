#pragma once

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

#include "platform/component/component_error.h"
#include "support/component_errors.h"
#include "platform/d3d/d3d8.h"
#include "support/d3d/recording_log.h"
#include "support/d3d/test_hooks.h"
#include "viewport/canvas/sf_canvas.h"

// A viewport control in a small host window. With recording on, its devices draw into a log on a
// test adapter (a 1024 × 768 screen, D16, multisampling, 8 × anisotropic filtering), so device
// logic runs without OpenGL; without, it draws with real GL on the X server. Either way the hooks
// steer and record its devices.
struct CanvasHost {
    // fps counts with `tick`.
    explicit CanvasHost(bool recording = true, int width = 160, int height = 160,
                        orbicam::FrameRateCounter::TickSource tick = &orbicam::FrameRateCounter::systemTick)
    {
        if (recording) {
            hooks = d3d::RecordingHooks();
            hooks->features.maxAnisotropy = 8;
        } else {
            hooks = d3d::OpenGlHooks();
        }
        window.resize(width + 40, height + 40);
        canvas = new orbicam::sfCanvas(&window, d3d::HookedBackends(hooks), std::move(tick));
        canvas->setGeometry(20, 20, width, height);
        window.show();
        QApplication::processEvents();
    }

    // The device's value of a render state.
    d3d::DWORD renderState(d3d::D3DRENDERSTATETYPE state) const
    {
        d3d::DWORD value = 0;
        EXPECT_EQ(canvas->d3dd()->GetRenderState(state, &value), d3d::D3D_OK);
        return value;
    }
    d3d::RecordingLog& log() const { return *hooks->recording; }

    std::shared_ptr<d3d::D3DTestHooks> hooks;
    QWidget window;
    orbicam::sfCanvas* canvas = nullptr;
};

