#pragma once

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "platform/component/component_error.h"
#include "support/component_errors.h"
#include "platform/d3d/d3d8.h"
#include "viewport/canvas/sf_canvas.h"

// A viewport control in a small host window. With recording on, its devices draw into a log and
// the adapter answers from the hooks, so device logic runs without OpenGL; without, it draws with
// real GL on the X server.
struct CanvasHost {
    explicit CanvasHost(bool recording = true, int width = 160, int height = 160)
    {
        hooks = std::make_shared<d3d::D3DTestHooks>();
        d3d::D3DDISPLAYMODE mode;
        mode.Width = 1024;
        mode.Height = 768;
        mode.RefreshRate = 60;
        mode.Format = d3d::D3DFMT_X8R8G8B8;
        if (recording) {
            hooks->recording = std::make_shared<d3d::RecordingLog>();
            hooks->displayMode = mode;
            hooks->depthD16 = true;
            hooks->multisample2 = true;
            d3d::D3DCAPS8 caps;
            caps.RasterCaps = d3d::D3DPRASTERCAPS_MIPMAPLODBIAS | d3d::D3DPRASTERCAPS_ANISOTROPY;
            caps.AlphaCmpCaps = d3d::D3DPCMPCAPS_GREATEREQUAL;
            caps.TextureFilterCaps = d3d::D3DPTFILTERCAPS_MINFANISOTROPY | d3d::D3DPTFILTERCAPS_MAGFANISOTROPY;
            caps.MaxAnisotropy = 8;
            caps.MaxTextureWidth = caps.MaxTextureHeight = 4096;
            caps.MaxActiveLights = 8;
            hooks->caps = caps;
        }
        window.resize(width + 40, height + 40);
        canvas = new orbicam::sfCanvas(&window, hooks);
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

