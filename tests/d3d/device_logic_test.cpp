// Device logic without OpenGL: the recording backend, state blocks, validation, resource
// lifetimes, the adapter seam and lost devices.

#include "platform/d3d/d3d8.h"

#include <gtest/gtest.h>

namespace {

using namespace d3d;

class RecordingDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        hooks = std::make_shared<D3DTestHooks>();
        hooks->recording = log;
        direct3d = DirectX8::Create()->Direct3DCreate();
        direct3d->SetTestHooks(hooks);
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

    std::shared_ptr<RecordingLog> log = std::make_shared<RecordingLog>();
    std::shared_ptr<D3DTestHooks> hooks;
    Direct3D8Ptr direct3d;
    Direct3DDevice8Ptr device;
    D3DPRESENT_PARAMETERS pp;
};

TEST_F(RecordingDevice, StateBlockRecordsOnlyTheCallsBetweenBeginAndEndAndReplaysThem)
{
    Direct3DTexture8Ptr texture;
    ASSERT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    device->SetRenderState(D3DRS_FOGENABLE, TRUE); // before: not part of the block

    ASSERT_EQ(device->BeginStateBlock(), D3D_OK);
    device->SetRenderState(D3DRS_ALPHAREF, 10);
    device->SetRenderState(D3DRS_ALPHAREF, 24); // the later value wins on replay
    device->SetTexture(0, texture);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    DWORD token = 0;
    ASSERT_EQ(device->EndStateBlock(&token), D3D_OK);
    EXPECT_NE(token, 0u);
    // Recording applied nothing.
    EXPECT_EQ(renderState(D3DRS_ALPHAREF), 0u);
    Direct3DTexture8Ptr bound;
    device->GetTexture(0, &bound);
    EXPECT_FALSE(bound);

    device->SetRenderState(D3DRS_FOGENABLE, FALSE);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    ASSERT_EQ(device->ApplyStateBlock(token), D3D_OK);
    EXPECT_EQ(renderState(D3DRS_ALPHAREF), 24u);
    device->GetTexture(0, &bound);
    EXPECT_EQ(bound, texture);
    DWORD op = 0;
    device->GetTextureStageState(0, D3DTSS_COLOROP, &op);
    EXPECT_EQ(op, DWORD(D3DTOP_SELECTARG2));
    // What the block did not record stays as it was.
    EXPECT_EQ(renderState(D3DRS_FOGENABLE), DWORD(FALSE));
    EXPECT_EQ(renderState(D3DRS_LIGHTING), DWORD(FALSE));

    ASSERT_EQ(device->DeleteStateBlock(token), D3D_OK);
    EXPECT_EQ(device->ApplyStateBlock(token), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DeleteStateBlock(token), D3DERR_INVALIDCALL);
}

TEST_F(RecordingDevice, StateBlockCallsAreCheckedAndNestingIsRefused)
{
    ASSERT_EQ(device->BeginStateBlock(), D3D_OK);
    EXPECT_EQ(device->BeginStateBlock(), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->SetVertexShader(0x9999), D3DERR_INVALIDCALL); // refused, not recorded
    DWORD token = 0;
    ASSERT_EQ(device->EndStateBlock(&token), D3D_OK);
    EXPECT_EQ(device->EndStateBlock(&token), D3DERR_INVALIDCALL);
    DWORD fvf = 1;
    device->SetVertexShader(D3DFVF_XYZ);
    ASSERT_EQ(device->ApplyStateBlock(token), D3D_OK); // empty: changes nothing
    device->GetVertexShader(&fvf);
    EXPECT_EQ(fvf, DWORD(D3DFVF_XYZ));
}

TEST_F(RecordingDevice, AppliedBlockReachesTheBackendAtTheNextDraw)
{
    const float triangle[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    device->SetVertexShader(D3DFVF_XYZ);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, 12), D3D_OK);
    device->BeginStateBlock();
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    DWORD token = 0;
    device->EndStateBlock(&token);
    log->clear();
    device->ApplyStateBlock(token);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, 12), D3D_OK);
    device->EndScene();
    EXPECT_EQ(log->lines(), QStringList({"SetRenderState 7 0", "Draw 4 0 1 fvf=2"}));
}

TEST_F(RecordingDevice, DrawsAreCheckedBeforeTheyReachTheBackend)
{
    Direct3DVertexBuffer8Ptr vb;
    Direct3DIndexBuffer8Ptr ib;
    ASSERT_EQ(device->CreateVertexBuffer(3 * 32, D3DUSAGE_WRITEONLY, 0x112, D3DPOOL_MANAGED, &vb), D3D_OK);
    ASSERT_EQ(device->CreateIndexBuffer(6, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib), D3D_OK);
    const std::uint16_t indices[] = {0, 1, 2};
    D3DIndexBuffer8SetData(ib, 0, sizeof indices, 0, indices);
    device->SetVertexShader(0x112);
    device->SetStreamSource(0, vb, 32);
    device->SetIndices(ib, 0);
    // Outside a scene.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_EQ(device->BeginScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
    struct Case {
        const char* what;
        HRESULT expected;
        std::function<HRESULT()> call;
    };
    const Case cases[] = {
        {"whole buffer", D3D_OK, [&] { return device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1); }},
        {"past the end", D3DERR_INVALIDCALL, [&] { return device->DrawPrimitive(D3DPT_TRIANGLELIST, 1, 1); }},
        {"strip past the end", D3DERR_INVALIDCALL, [&] { return device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2); }},
        {"indexed", D3D_OK, [&] { return device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1); }},
        {"indices past the end", D3DERR_INVALIDCALL, [&] { return device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 1, 1); }},
        {"base vertex past the end", D3DERR_INVALIDCALL, [&] {
             device->SetIndices(ib, 1);
             const HRESULT hr = device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1);
             device->SetIndices(ib, 0);
             return hr;
         }},
        {"unknown primitive", D3DERR_INVALIDCALL, [&] { return device->DrawPrimitive(D3DPRIMITIVETYPE(9), 0, 1); }},
        {"stride below the format", D3DERR_INVALIDCALL, [&] {
             device->SetStreamSource(0, vb, 16);
             const HRESULT hr = device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1);
             device->SetStreamSource(0, vb, 32);
             return hr;
         }},
        {"locked buffer", D3DERR_INVALIDCALL, [&] {
             BYTE* bytes = nullptr;
             vb->Lock(0, 0, &bytes, 0);
             const HRESULT hr = device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1);
             vb->Unlock();
             return hr;
         }},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.call(), c.expected) << c.what;
    ASSERT_EQ(device->EndScene(), D3D_OK);
    EXPECT_EQ(device->EndScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(log->matching("Draw").size(), 2);
}

TEST_F(RecordingDevice, ArgumentsOutsideTheDeviceAreRefused)
{
    D3DVIEWPORT8 viewport;
    viewport.Width = 33; // wider than the back buffer
    viewport.Height = 16;
    EXPECT_EQ(device->SetViewport(&viewport), D3DERR_INVALIDCALL);
    viewport.Width = 32;
    EXPECT_EQ(device->SetViewport(&viewport), D3D_OK);
    EXPECT_EQ(device->SetLight(8, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->SetTransform(D3DTRANSFORMSTATETYPE(1), nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_STENCIL, 0, 1, 0), D3DERR_INVALIDCALL);
    Direct3DTexture8Ptr texture;
    EXPECT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &texture), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->CreateTexture(8192, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3DERR_INVALIDCALL);
    EXPECT_FALSE(texture);
    Direct3DIndexBuffer8Ptr ib;
    EXPECT_EQ(device->CreateIndexBuffer(8, 0, D3DFMT_INDEX32, D3DPOOL_MANAGED, &ib), D3DERR_INVALIDCALL);
    // Six levels of an 8 × 8 texture are cut to the four the chain has.
    ASSERT_EQ(device->CreateTexture(8, 8, 6, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &texture), D3D_OK);
    EXPECT_EQ(texture->GetLevelCount(), 4u);
    Direct3DSurface8Ptr surface;
    EXPECT_EQ(texture->GetSurfaceLevel(4, &surface), D3DERR_INVALIDCALL);
    ASSERT_EQ(texture->GetSurfaceLevel(3, &surface), D3D_OK);
    D3DSURFACE_DESC desc;
    surface->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 1u);
    EXPECT_EQ(desc.Format, D3DFMT_A4R4G4B4);
}

TEST_F(RecordingDevice, ResourcesLiveWhileAnyHandleHoldsThem)
{
    const int before = log->liveResources;
    Direct3DTexture8Ptr texture;
    Direct3DVertexBuffer8Ptr vb;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    ASSERT_EQ(device->CreateVertexBuffer(64, 0, D3DFVF_XYZ, D3DPOOL_MANAGED, &vb), D3D_OK);
    EXPECT_EQ(log->liveResources, before + 2);

    // A state block and the device's stage hold the texture.
    device->SetTexture(0, texture);
    device->BeginStateBlock();
    device->SetTexture(0, texture);
    DWORD token = 0;
    device->EndStateBlock(&token);
    device->SetTexture(0, nullptr);
    Direct3DSurface8Ptr level;
    texture->GetSurfaceLevel(0, &level);
    texture.reset();
    texture.reset(); // twice is harmless
    EXPECT_EQ(log->liveResources, before + 2);
    level.reset();
    EXPECT_EQ(log->liveResources, before + 2);
    device->DeleteStateBlock(token);
    EXPECT_EQ(log->liveResources, before + 1);

    // Resources outlive the device object and keep working; its state lets go of them.
    device->SetStreamSource(0, vb, 12);
    device.reset();
    const std::uint8_t data[12] = {1, 2, 3};
    EXPECT_EQ(D3DVertexBuffer8SetData(vb, 0, sizeof data, 0, data), D3D_OK);
    std::uint8_t back[12] = {};
    EXPECT_EQ(D3DVertexBuffer8GetData(vb, 0, sizeof back, 0, back), D3D_OK);
    EXPECT_EQ(back[2], 3);
    EXPECT_EQ(D3DVertexBuffer8SetData(vb, 60, 8, 0, data), D3DERR_INVALIDCALL);
    vb.reset();
    EXPECT_EQ(log->liveResources, before);
}

TEST_F(RecordingDevice, AdapterAnswersComeFromTheHooks)
{
    D3DDISPLAYMODE mode;
    mode.Width = 800;
    mode.Height = 600;
    mode.Format = D3DFMT_R5G6B5;
    hooks->displayMode = mode;
    hooks->depthD16 = false;
    hooks->multisample2 = false;
    D3DDISPLAYMODE read;
    ASSERT_EQ(direct3d->GetAdapterDisplayMode(0, &read), D3D_OK);
    EXPECT_EQ(read.Width, 800u);
    EXPECT_EQ(read.Format, D3DFMT_R5G6B5);
    EXPECT_EQ(direct3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D16),
              D3DERR_NOTAVAILABLE);
    EXPECT_EQ(direct3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, FALSE, D3DMULTISAMPLE_2_SAMPLES),
              D3DERR_NOTAVAILABLE);
    hooks->depthD16 = true;
    hooks->multisample2 = true;
    EXPECT_EQ(direct3d->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DFMT_R5G6B5, D3DFMT_D16), D3D_OK);
    EXPECT_EQ(direct3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, FALSE, D3DMULTISAMPLE_2_SAMPLES), D3D_OK);
    // Texture formats: DXT1 is not offered.
    EXPECT_EQ(direct3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 0, D3DRTYPE_TEXTURE, D3DFMT_A4R4G4B4), D3D_OK);
    EXPECT_EQ(direct3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 0, D3DRTYPE_TEXTURE, D3DFMT_DXT1),
              D3DERR_NOTAVAILABLE);
    D3DCAPS8 caps;
    caps.TextureCaps = D3DPTEXTURECAPS_POW2;
    caps.MaxTextureWidth = caps.MaxTextureHeight = 256;
    hooks->caps = caps;
    D3DCAPS8 got;
    ASSERT_EQ(direct3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &got), D3D_OK);
    EXPECT_EQ(got.TextureCaps, DWORD(D3DPTEXTURECAPS_POW2));
    // A device made now has these capabilities and refuses what they exclude.
    ASSERT_EQ(create(), D3D_OK);
    device->GetDeviceCaps(&got);
    EXPECT_EQ(got.MaxTextureWidth, 256u);
    Direct3DTexture8Ptr texture;
    EXPECT_EQ(device->CreateTexture(300, 256, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->CreateTexture(256, 128, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
}

TEST_F(RecordingDevice, CreateAndResetFailuresAreReportedStates)
{
    hooks->createDeviceResults = {D3DERR_OUTOFVIDEOMEMORY, D3D_OK};
    device.reset();
    EXPECT_EQ(create(), D3DERR_OUTOFVIDEOMEMORY);
    EXPECT_FALSE(device);
    EXPECT_EQ(create(), D3D_OK);
    ASSERT_TRUE(device);

    Direct3DTexture8Ptr texture;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    hooks->resetResults = {D3DERR_OUTOFVIDEOMEMORY};
    pp.BackBufferWidth = 20;
    EXPECT_EQ(device->Reset(&pp), D3DERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    ASSERT_EQ(device->Reset(&pp), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    // A reset brings back the default states and keeps managed textures.
    EXPECT_EQ(renderState(D3DRS_LIGHTING), DWORD(TRUE));
    D3DLOCKED_RECT locked;
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    texture->UnlockRect(0);
    Direct3DSurface8Ptr backBuffer;
    device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
    D3DSURFACE_DESC desc;
    backBuffer->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 20u);
    EXPECT_EQ(hooks->resets.size(), 1u);
}

TEST_F(RecordingDevice, LostDeviceDrawsNothingAndResetsOnlyWhenItMay)
{
    hooks->cooperativeLevel = D3DERR_DEVICELOST;
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    log->clear();
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0), D3D_OK);
    EXPECT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_EQ(device->EndScene(), D3D_OK);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(device->Reset(&pp), D3DERR_DEVICELOST);
    EXPECT_TRUE(log->matching("Clear").isEmpty());

    hooks->cooperativeLevel = D3DERR_DEVICENOTRESET;
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    ASSERT_EQ(device->Reset(&pp), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(hooks->cooperativeLevel, D3D_OK);
}

TEST_F(RecordingDevice, ClearWithoutADepthBufferNamesOnlyTheTarget)
{
    pp.EnableAutoDepthStencil = FALSE;
    ASSERT_EQ(device->Reset(&pp), D3D_OK);
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1, 0), D3D_OK);
    EXPECT_EQ(renderState(D3DRS_ZENABLE), DWORD(D3DZB_FALSE));
}

TEST(ResultCodes, EveryCodeHasANameAndADescription)
{
    const HRESULT codes[] = {D3D_OK, D3DERR_INVALIDCALL, D3DERR_NOTAVAILABLE, D3DERR_OUTOFVIDEOMEMORY,
                             D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET, E_OUTOFMEMORY, D3DXERR_INVALIDDATA,
                             E_FILENOTFOUND, E_FAIL};
    for (HRESULT hr : codes) {
        EXPECT_FALSE(DXGetErrorString8(hr).startsWith("0x")) << hr;
        EXPECT_FALSE(DXGetErrorDescription8(hr).isEmpty()) << hr;
    }
    EXPECT_EQ(DXGetErrorString8(D3DERR_DEVICELOST), QStringLiteral("D3DERR_DEVICELOST"));
    EXPECT_EQ(static_cast<std::uint32_t>(D3DERR_INVALIDCALL), 0x8876086Cu);
    EXPECT_EQ(DXGetErrorString8(MakeResult(0x80001234u)), QStringLiteral("0x80001234"));
    EXPECT_FALSE(DXGetErrorDescription8(MakeResult(0x80001234u)).isEmpty());
}

} // namespace
