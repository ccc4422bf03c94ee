#pragma once

// A real OpenGL device with a small back buffer, and helpers to draw with it and read its pixels.

#include "platform/d3d/d3d8.h"
#include "support/windowed_device.h"

#include <QImage>
#include <gtest/gtest.h>

namespace d3dtest {

using namespace d3d;

struct ColourVertex {
    float x, y, z;
    D3DCOLOR colour;
};
constexpr DWORD kColourFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE;

struct TexturedVertex {
    float x, y, z;
    float u, v;
};
constexpr DWORD kTexturedFvf = D3DFVF_XYZ | D3DFVF_TEX1;

class GlDeviceTest : public ::testing::Test {
protected:
    // Makes the device; tests that need another size, or an adapter steered by hooks, call it again.
    void makeDevice(UINT width, UINT height, D3DMULTISAMPLE_TYPE samples = D3DMULTISAMPLE_NONE,
                    std::shared_ptr<D3DTestHooks> hooks = nullptr)
    {
        device.reset();
        WindowedDeviceSpec spec;
        spec.hooks = std::move(hooks);
        spec.width = width;
        spec.height = height;
        spec.format = D3DFMT_X8R8G8B8;
        spec.samples = samples;
        WindowedDevice made(spec);
        ASSERT_EQ(made.result, D3D_OK);
        direct3d = made.direct3d;
        device = made.device;
        ASSERT_TRUE(device);
    }

    void SetUp() override { makeDevice(64, 64); }

    // Unlit, untextured drawing with identity transforms: coordinates are clip space.
    void plainState()
    {
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    }

    void clear(D3DCOLOR colour)
    {
        ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, colour, 1.0f, 0), D3D_OK);
    }

    template <class Vertex, size_t N>
    void draw(D3DPRIMITIVETYPE type, DWORD fvf, const Vertex (&vertices)[N], UINT primitives)
    {
        ASSERT_EQ(device->SetVertexShader(fvf), D3D_OK);
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        ASSERT_EQ(device->DrawPrimitiveUP(type, primitives, vertices, sizeof(Vertex)), D3D_OK);
        ASSERT_EQ(device->EndScene(), D3D_OK);
    }

    QImage frame()
    {
        Direct3DSurface8Ptr backBuffer;
        EXPECT_EQ(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
        return backBuffer ? backBuffer->ToImage() : QImage();
    }

    Direct3D8Ptr direct3d;
    Direct3DDevice8Ptr device;
};

inline QRgb rgbAt(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

} // namespace d3dtest
