#pragma once

// A device that draws into a recording log (no OpenGL), on a test adapter whose hooks steer it.

#include "platform/d3d/d3d8.h"
#include "support/d3d/recording_log.h"
#include "support/d3d/test_hooks.h"

#include <gtest/gtest.h>

namespace d3dtest {

using namespace d3d;

class RecordingDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        direct3d = DirectX8::Create(HookedBackends(hooks))->Direct3DCreate();
        ASSERT_EQ(create(), D3D_OK);
    }

    HRESULT create()
    {
        pp = D3DPRESENT_PARAMETERS{};
        pp.Windowed = TRUE;
        pp.BackBufferWidth = 32;
        pp.BackBufferHeight = 16;
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
        pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
        pp.EnableAutoDepthStencil = TRUE;
        pp.AutoDepthStencilFormat = D3DFMT_D16;
        return direct3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device);
    }

    DWORD renderState(D3DRENDERSTATETYPE state)
    {
        DWORD value = 0xDEAD;
        EXPECT_EQ(device->GetRenderState(state, &value), D3D_OK);
        return value;
    }

    std::shared_ptr<D3DTestHooks> hooks = RecordingHooks();
    std::shared_ptr<RecordingLog> log = hooks->recording;
    Direct3D8Ptr direct3d;
    Direct3DDevice8Ptr device;
    D3DPRESENT_PARAMETERS pp;
};

} // namespace d3dtest
