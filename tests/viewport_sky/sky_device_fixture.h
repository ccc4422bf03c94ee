#pragma once

#include <QImage>
#include <QTemporaryDir>
#include <memory>
#include <gtest/gtest.h>

#include "platform/d3d/d3d8.h"
#include "support/windowed_device.h"
#include "viewport/sky/sky_dome.h"

// A windowed device on a small widget, drawing with OpenGL or into a recording log, with a
// perspective camera at the origin and the states the viewport's defaults put on it.
struct SkyDevice {
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    std::shared_ptr<d3d::D3DTestHooks> hooks;
    std::unique_ptr<d3dtest::WindowedDevice> windowed;
    d3d::Direct3DDevice8Ptr device;
    d3d::D3DXMATRIX view, projection, viewProjection;
    d3d::D3DMATERIAL8 defaultMaterial{};

    explicit SkyDevice(bool recording)
    {
        d3dtest::WindowedDeviceSpec spec;
        spec.width = kWidth;
        spec.height = kHeight;
        spec.window = true;
        if (recording) {
            hooks = d3d::RecordingHooks();
            spec.hooks = hooks;
        }
        windowed = std::make_unique<d3dtest::WindowedDevice>(spec);
        EXPECT_TRUE(d3d::SUCCEEDED(windowed->result)) << d3d::DXGetErrorString8(windowed->result).toStdString();
        device = windowed->device;
        if (!device)
            return;
        d3d::D3DVIEWPORT8 viewport;
        viewport.Width = kWidth;
        viewport.Height = kHeight;
        device->SetViewport(&viewport);
        lookAt({0, 0, 0}, {0, 0, 1});
        d3d::D3DXMatrixPerspectiveFovLH(&projection, d3d::D3DX_PI / 4, float(kWidth) / kHeight, 1.0f, 1800.0f);
        device->SetTransform(d3d::D3DTS_PROJECTION, &projection);
        viewProjection = view * projection;
        defaultMaterial.Diffuse = defaultMaterial.Ambient = defaultMaterial.Specular = {1, 1, 1, 1};
        defaultMaterial.Power = 32;
        device->SetMaterial(&defaultMaterial);
        device->SetRenderState(d3d::D3DRS_SRCBLEND, d3d::D3DBLEND_SRCALPHA);
        device->SetRenderState(d3d::D3DRS_DESTBLEND, d3d::D3DBLEND_INVSRCALPHA);
        device->SetRenderState(d3d::D3DRS_ALPHATESTENABLE, TRUE);
        device->SetRenderState(d3d::D3DRS_ALPHAFUNC, d3d::D3DCMP_GREATEREQUAL);
        device->SetTextureStageState(0, d3d::D3DTSS_COLORARG1, d3d::D3DTA_TEXTURE);
        device->SetTextureStageState(0, d3d::D3DTSS_COLORARG2, d3d::D3DTA_DIFFUSE);
        device->SetTextureStageState(0, d3d::D3DTSS_ALPHAOP, d3d::D3DTOP_MODULATE);
    }

    void lookAt(d3d::D3DXVECTOR3 eye, d3d::D3DXVECTOR3 at)
    {
        const d3d::D3DXVECTOR3 up(0, 1, 0);
        d3d::D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        if (device)
            device->SetTransform(d3d::D3DTS_VIEW, &view);
        viewProjection = view * projection;
    }

    d3d::RecordingLog& log() { return *hooks->recording; }
};

// A picture of one colour, written as a file for the dome to load.
inline QString uniformPicture(const QTemporaryDir& dir, const char* name, QColor colour)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(QLatin1String(name));
    image.save(path);
    return path;
}
