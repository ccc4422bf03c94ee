// Device logic without OpenGL: the recording backend, validation, resource lifetimes, frames, the
// adapter seam and lost devices.

#include "recording_device_fixture.h"

#include <QWidget>

#include <algorithm>
#include <functional>

#include "support/d3d/recording_backend.h"

namespace {

using namespace d3d;
using d3dtest::RecordingDevice;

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
    EXPECT_EQ(device->LastRefusal(), Refusal::NotInScene);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_EQ(device->BeginScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->LastRefusal(), Refusal::InScene);
    struct Case {
        const char* what;
        Refusal rule; // None: drawn
        std::function<HRESULT()> call;
    };
    const Case cases[] = {
        {"whole buffer", Refusal::None, [&] { return device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1); }},
        {"past the end", Refusal::VerticesOutside, [&] { return device->DrawPrimitive(D3DPT_TRIANGLELIST, 1, 1); }},
        {"strip past the end", Refusal::VerticesOutside, [&] { return device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2); }},
        {"indexed", Refusal::None, [&] { return device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1); }},
        {"indices past the end", Refusal::IndicesOutside,
         [&] { return device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 1, 1); }},
        {"base vertex past the end", Refusal::IndexOutside, [&] {
             device->SetIndices(ib, 1);
             const HRESULT hr = device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1);
             device->SetIndices(ib, 0);
             return hr;
         }},
        {"unknown primitive", Refusal::PrimitiveType, [&] { return device->DrawPrimitive(D3DPRIMITIVETYPE(9), 0, 1); }},
        {"stride below the format", Refusal::StrideBelowFormat, [&] {
             device->SetStreamSource(0, vb, 16);
             const HRESULT hr = device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1);
             device->SetStreamSource(0, vb, 32);
             return hr;
         }},
        {"locked buffer", Refusal::BufferLocked, [&] {
             BYTE* bytes = nullptr;
             vb->Lock(0, 0, &bytes, 0);
             const HRESULT hr = device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1);
             vb->Unlock();
             return hr;
         }},
        {"no index buffer", Refusal::NoIndices, [&] {
             device->SetIndices(nullptr, 0);
             const HRESULT hr = device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1);
             device->SetIndices(ib, 0);
             return hr;
         }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), c.rule == Refusal::None ? D3D_OK : D3DERR_INVALIDCALL) << c.what;
        if (c.rule != Refusal::None)
            EXPECT_EQ(device->LastRefusal(), c.rule) << c.what << ": " << RefusalName(device->LastRefusal());
    }
    ASSERT_EQ(device->EndScene(), D3D_OK);
    EXPECT_EQ(device->EndScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->LastRefusal(), Refusal::NotInScene);
    EXPECT_EQ(log->matching("Draw").size(), 2);
}

TEST_F(RecordingDevice, ArgumentsOutsideTheDeviceAreRefused)
{
    D3DVIEWPORT8 viewport;
    viewport.Width = 33; // wider than the back buffer
    viewport.Height = 16;
    D3DLIGHT8 light;
    D3DMATRIX matrix{};
    Direct3DTexture8Ptr texture;
    Direct3DIndexBuffer8Ptr ib;
    struct Case {
        const char* what;
        Refusal rule;
        std::function<HRESULT()> call;
    };
    const Case cases[] = {
        {"viewport", Refusal::ViewportOutside, [&] { return device->SetViewport(&viewport); }},
        {"light", Refusal::LightIndex, [&] { return device->SetLight(8, &light); }},
        {"light without a light", Refusal::NullPointer, [&] { return device->SetLight(0, nullptr); }},
        {"transform", Refusal::TransformType, [&] { return device->SetTransform(D3DTRANSFORMSTATETYPE(1), &matrix); }},
        {"render state", Refusal::RenderStateType, [&] { return device->SetRenderState(D3DRENDERSTATETYPE(256), 0); }},
        {"stage", Refusal::TextureStage, [&] { return device->SetTextureStageState(8, D3DTSS_COLOROP, 0); }},
        {"stencil", Refusal::ClearFlags, [&] { return device->Clear(0, nullptr, D3DCLEAR_STENCIL, 0, 1, 0); }},
        {"clear depth", Refusal::ClearDepth, [&] { return device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 2, 0); }},
        {"32-bit indices", Refusal::IndexFormat,
         [&] { return device->CreateIndexBuffer(8, 0, D3DFMT_INDEX32, D3DPOOL_MANAGED, &ib); }},
        {"empty buffer", Refusal::BufferSize,
         [&] { return device->CreateIndexBuffer(0, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), D3DERR_INVALIDCALL) << c.what;
        EXPECT_EQ(device->LastRefusal(), c.rule) << c.what << ": " << RefusalName(device->LastRefusal());
    }
    viewport.Width = 32;
    EXPECT_EQ(device->SetViewport(&viewport), D3D_OK);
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

TEST_F(RecordingDevice, AdapterAnswersFollowWhatItsBackendsState)
{
    D3DDISPLAYMODE mode;
    mode.Width = 800;
    mode.Height = 600;
    mode.Format = D3DFMT_R5G6B5;
    hooks->displayMode = mode;
    hooks->features.depth16 = false;
    hooks->features.maxSamples = 1;
    D3DDISPLAYMODE read;
    ASSERT_EQ(direct3d->GetAdapterDisplayMode(0, &read), D3D_OK);
    EXPECT_EQ(read.Width, 800u);
    EXPECT_EQ(read.Format, D3DFMT_R5G6B5);
    EXPECT_EQ(direct3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D16),
              D3DERR_NOTAVAILABLE);
    EXPECT_EQ(direct3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, FALSE, D3DMULTISAMPLE_2_SAMPLES),
              D3DERR_NOTAVAILABLE);
    hooks->features.depth16 = true;
    hooks->features.maxSamples = 2;
    EXPECT_EQ(direct3d->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DFMT_R5G6B5, D3DFMT_D16), D3D_OK);
    EXPECT_EQ(direct3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, FALSE, D3DMULTISAMPLE_2_SAMPLES), D3D_OK);
    // Texture formats: DXT1 is offered while the adapter states it; a device made after it no
    // longer does refuses it.
    EXPECT_EQ(direct3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 0, D3DRTYPE_TEXTURE, D3DFMT_A4R4G4B4), D3D_OK);
    EXPECT_EQ(direct3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 0, D3DRTYPE_TEXTURE, D3DFMT_DXT1), D3D_OK);
    std::vector<D3DFORMAT>& formats = hooks->features.textureFormats;
    formats.erase(std::remove(formats.begin(), formats.end(), D3DFMT_DXT1), formats.end());
    EXPECT_EQ(direct3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 0, D3DRTYPE_TEXTURE, D3DFMT_DXT1),
              D3DERR_NOTAVAILABLE);
    EXPECT_EQ(direct3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 0, D3DRTYPE_TEXTURE, D3DFMT_A8R8G8B8), D3D_OK);
    // Textures only in powers of two, none above 256.
    hooks->features.nonPowerOfTwo = false;
    hooks->features.maxTextureSize = 256;
    D3DCAPS8 got;
    ASSERT_EQ(direct3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &got), D3D_OK);
    EXPECT_TRUE(got.TextureCaps & D3DPTEXTURECAPS_POW2);
    // A device made now has these capabilities and refuses what they exclude.
    ASSERT_EQ(create(), D3D_OK);
    device->GetDeviceCaps(&got);
    EXPECT_EQ(got.MaxTextureWidth, 256u);
    Direct3DTexture8Ptr texture;
    EXPECT_EQ(device->CreateTexture(300, 256, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->CreateTexture(256, 128, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    EXPECT_EQ(device->CreateTexture(256, 128, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &texture), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->LastRefusal(), Refusal::TextureFormat);
}

// The capability record is made from the features the adapter states; what the viewport control
// tests in it (hardware transform and lighting, LOD bias, alpha comparison) every backend has.
TEST_F(RecordingDevice, CapabilityRecordIsMadeFromTheStatedFeatures)
{
    struct Case {
        const char* what;
        void (*state)(BackendFeatures&);
        DWORD anisotropy; // above 1 the raster and filter capabilities name anisotropy too
        bool powerOfTwo;
        DWORD largest;
    };
    const Case cases[] = {
        {"the recording adapter", [](BackendFeatures&) {}, 16, false, kLargestTexture},
        {"no anisotropic filtering", [](BackendFeatures& f) { f.maxAnisotropy = 1; }, 1, false, kLargestTexture},
        {"anisotropy of a fraction", [](BackendFeatures& f) { f.maxAnisotropy = 8.5f; }, 8, false, kLargestTexture},
        {"powers of two up to 512", [](BackendFeatures& f) {
             f.nonPowerOfTwo = false;
             f.maxTextureSize = 512;
         }, 16, true, 512},
    };
    for (const Case& c : cases) {
        hooks->features = RecordingBackend::offered();
        c.state(hooks->features);
        D3DCAPS8 got;
        ASSERT_EQ(direct3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &got), D3D_OK) << c.what;
        EXPECT_EQ(got.MaxAnisotropy, c.anisotropy) << c.what;
        const bool anisotropic = c.anisotropy > 1;
        EXPECT_EQ(bool(got.RasterCaps & D3DPRASTERCAPS_ANISOTROPY), anisotropic) << c.what;
        EXPECT_EQ(bool(got.TextureFilterCaps & D3DPTFILTERCAPS_MINFANISOTROPY), anisotropic) << c.what;
        EXPECT_EQ(bool(got.TextureFilterCaps & D3DPTFILTERCAPS_MAGFANISOTROPY), anisotropic) << c.what;
        EXPECT_EQ(bool(got.TextureCaps & D3DPTEXTURECAPS_POW2), c.powerOfTwo) << c.what;
        EXPECT_EQ(got.MaxTextureWidth, c.largest) << c.what;
        EXPECT_EQ(got.MaxTextureHeight, c.largest) << c.what;
        EXPECT_EQ(got.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT, DWORD(D3DDEVCAPS_HWTRANSFORMANDLIGHT)) << c.what;
        EXPECT_EQ(got.RasterCaps & D3DPRASTERCAPS_MIPMAPLODBIAS, DWORD(D3DPRASTERCAPS_MIPMAPLODBIAS)) << c.what;
        EXPECT_EQ(got.AlphaCmpCaps & D3DPCMPCAPS_GREATEREQUAL, DWORD(D3DPCMPCAPS_GREATEREQUAL)) << c.what;
        EXPECT_EQ(got.MaxActiveLights, kLights) << c.what;
    }
    // An adapter that can make no device has no capability record and makes no device.
    hooks->features.available = false;
    D3DCAPS8 got;
    EXPECT_EQ(direct3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &got), D3DERR_NOTAVAILABLE);
    device.reset();
    EXPECT_EQ(create(), D3DERR_NOTAVAILABLE);
    EXPECT_FALSE(device);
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

// A frame is read back once, at Present, into one image the device keeps; the back buffer hands
// that image out (a screenshot saves it) until something is drawn again.
TEST_F(RecordingDevice, PresentReadsTheFrameOnceIntoOneImageThatTheBackBufferHandsOut)
{
    const auto reads = [&] { return log->matching(QStringLiteral("ReadBackBuffer")).size(); };
    const auto frameBits = [&] { return device->PresentedImage().constBits(); };
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1, 0), D3D_OK);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(reads(), 1);
    const uchar* first = frameBits();
    Direct3DSurface8Ptr backBuffer;
    ASSERT_EQ(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    {
        const QImage saved = backBuffer->ToImage();
        EXPECT_EQ(saved.pixel(3, 3), 0xFF102030u);
        EXPECT_EQ(saved.constBits(), first); // the presented frame itself
    }
    D3DLOCKED_RECT locked;
    ASSERT_EQ(backBuffer->LockRect(&locked, nullptr, 0), D3D_OK);
    backBuffer->UnlockRect();
    EXPECT_EQ(reads(), 1);

    // Drawing makes the back buffer differ from the frame: it is read again, into an image of its own.
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF405060, 1, 0), D3D_OK);
    EXPECT_EQ(backBuffer->ToImage().pixel(3, 3), 0xFF405060u);
    EXPECT_EQ(reads(), 2);
    EXPECT_EQ(device->PresentedImage().pixel(3, 3), 0xFF102030u);

    // Later frames reuse the image while nothing outside holds it; a new back-buffer size renews it.
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(reads(), 4);
    EXPECT_EQ(frameBits(), first);
    pp.BackBufferWidth = 8;
    ASSERT_EQ(device->Reset(&pp), D3D_OK);
    EXPECT_TRUE(device->PresentedImage().isNull());
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(device->PresentedImage().width(), 8);
}

TEST_F(RecordingDevice, ClearWithoutADepthBufferNamesOnlyTheTarget)
{
    pp.EnableAutoDepthStencil = FALSE;
    ASSERT_EQ(device->Reset(&pp), D3D_OK);
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1, 0), D3D_OK);
    EXPECT_EQ(renderState(D3DRS_ZENABLE), DWORD(D3DZB_FALSE));
}

// Each of CreateTexture's conditions refuses under its own name.
TEST_F(RecordingDevice, TextureRulesRefuseByName)
{
    struct Case {
        UINT width, height;
        DWORD usage;
        D3DFORMAT format;
        Refusal rule;
    };
    const auto check = [&](const Case& c) {
        Direct3DTexture8Ptr texture;
        EXPECT_EQ(device->CreateTexture(c.width, c.height, 1, c.usage, c.format, D3DPOOL_MANAGED, &texture),
                  D3DERR_INVALIDCALL);
        EXPECT_FALSE(texture);
        EXPECT_EQ(device->LastRefusal(), c.rule) << c.width << "x" << c.height << ": " << RefusalName(device->LastRefusal());
    };
    const Case cases[] = {
        {0, 8, 0, D3DFMT_A8R8G8B8, Refusal::TextureEmpty},
        {8, 0, 0, D3DFMT_A8R8G8B8, Refusal::TextureEmpty},
        {8192, 8, 0, D3DFMT_A8R8G8B8, Refusal::TextureTooLarge},
        {8, 4097, 0, D3DFMT_A8R8G8B8, Refusal::TextureTooLarge},
        {8, 8, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, Refusal::TextureUsage},
        {8, 8, D3DUSAGE_DEPTHSTENCIL, D3DFMT_A8R8G8B8, Refusal::TextureUsage},
        {8, 8, 0, D3DFMT_D16, Refusal::TextureFormat},
    };
    for (const Case& c : cases)
        check(c);
    EXPECT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->LastRefusal(), Refusal::NullPointer);
    Direct3DTexture8Ptr texture;
    EXPECT_EQ(device->CreateTexture(12, 4096, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);

    // A device that takes only powers of two.
    hooks->features.nonPowerOfTwo = false;
    hooks->features.maxTextureSize = 256;
    ASSERT_EQ(create(), D3D_OK);
    check({12, 8, 0, D3DFMT_A8R8G8B8, Refusal::TextureNotPowerOfTwo});
    check({8, 12, 0, D3DFMT_A8R8G8B8, Refusal::TextureNotPowerOfTwo});
    check({512, 8, 0, D3DFMT_A8R8G8B8, Refusal::TextureTooLarge});
}

TEST_F(RecordingDevice, LocksRefuseByName)
{
    Direct3DTexture8Ptr texture;
    Direct3DVertexBuffer8Ptr vb;
    ASSERT_EQ(device->CreateTexture(8, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    ASSERT_EQ(device->CreateVertexBuffer(64, 0, D3DFVF_XYZ, D3DPOOL_MANAGED, &vb), D3D_OK);
    D3DLOCKED_RECT locked;
    BYTE* bytes = nullptr;
    const RECT outside{4, 0, 9, 4}, empty{2, 2, 2, 3}, inside{4, 2, 8, 4};
    struct Case {
        const char* what;
        Refusal rule;
        std::function<HRESULT()> call;
    };
    const Case cases[] = {
        {"rectangle past the right edge", Refusal::RectOutside, [&] { return texture->LockRect(0, &locked, &outside, 0); }},
        {"empty rectangle", Refusal::RectOutside, [&] { return texture->LockRect(0, &locked, &empty, 0); }},
        {"no such level", Refusal::LevelIndex, [&] { return texture->LockRect(1, &locked, nullptr, 0); }},
        {"unlocked twice", Refusal::NotLocked, [&] { return texture->UnlockRect(0); }},
        {"range past the end", Refusal::RangeOutside, [&] { return vb->Lock(60, 8, &bytes, 0); }},
        {"buffer unlocked twice", Refusal::NotLocked, [&] { return vb->Unlock(); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), D3DERR_INVALIDCALL) << c.what;
        EXPECT_EQ(device->LastRefusal(), c.rule) << c.what << ": " << RefusalName(device->LastRefusal());
    }
    ASSERT_EQ(texture->LockRect(0, &locked, &inside, 0), D3D_OK);
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->LastRefusal(), Refusal::Locked);
    EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
}

// The Direct3D object names what refused a device; a refusal of the device's own parameter checks
// is handed on.
TEST_F(RecordingDevice, CreateDeviceRulesRefuseByName)
{
    device.reset();
    hooks->features.maxSamples = 1;
    D3DPRESENT_PARAMETERS parameters;
    struct Case {
        const char* what;
        Refusal rule;
        std::function<HRESULT()> call;
    };
    const auto make = [&](auto change, DWORD behaviour = D3DCREATE_SOFTWARE_VERTEXPROCESSING) {
        parameters = D3DPRESENT_PARAMETERS{};
        parameters.Windowed = TRUE;
        parameters.BackBufferWidth = 32;
        parameters.BackBufferHeight = 16;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        change(parameters);
        return direct3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, behaviour, &parameters, &device);
    };
    const Case cases[] = {
        {"no vertex processing", Refusal::VertexProcessing, [&] { return make([](auto&) {}, 0); }},
        {"two samples", Refusal::MultiSampleType,
         [&] { return make([](auto& p) { p.MultiSampleType = D3DMULTISAMPLE_2_SAMPLES; }); }},
        {"depth format", Refusal::DepthFormat, [&] {
             return make([](auto& p) {
                 p.EnableAutoDepthStencil = TRUE;
                 p.AutoDepthStencilFormat = D3DFMT_D24S8;
             });
         }},
        {"size from no window", Refusal::NoWindowForSize, [&] { return make([](auto& p) { p.BackBufferWidth = 0; }); }},
        {"too wide", Refusal::BackBufferTooLarge,
         [&] { return make([](auto& p) { p.BackBufferWidth = kLargestBackBufferSide + 1; }); }},
        {"too many buffers", Refusal::TooManyBackBuffers,
         [&] { return make([](auto& p) { p.BackBufferCount = kMostBackBuffers + 1; }); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), D3DERR_INVALIDCALL) << c.what;
        EXPECT_FALSE(device) << c.what;
        EXPECT_EQ(direct3d->LastRefusal(), c.rule) << c.what << ": " << RefusalName(direct3d->LastRefusal());
    }
    EXPECT_EQ(make([](auto& p) { p.BackBufferCount = kMostBackBuffers; }), D3D_OK);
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

namespace {

// Full screen shows the device window's top-level window over the whole screen; a reset to
// windowed use shows it normally again.
TEST_F(RecordingDevice, FullScreenShowsTheTopLevelWindowAndWindowedRestoresIt)
{
    QWidget topLevel;
    QWidget child(&topLevel);
    topLevel.resize(100, 80);
    topLevel.show();
    device.reset();
    D3DPRESENT_PARAMETERS full;
    full.Windowed = FALSE;
    full.BackBufferWidth = 320;
    full.BackBufferHeight = 240;
    full.BackBufferFormat = D3DFMT_X8R8G8B8;
    full.SwapEffect = D3DSWAPEFFECT_FLIP;
    full.hDeviceWindow = &child;
    ASSERT_EQ(direct3d->CreateDevice(0, D3DDEVTYPE_HAL, &topLevel, D3DCREATE_HARDWARE_VERTEXPROCESSING, &full, &device),
              D3D_OK);
    EXPECT_TRUE(topLevel.isFullScreen());
    Direct3DSurface8Ptr backBuffer;
    device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
    D3DSURFACE_DESC desc;
    backBuffer->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 320u);

    D3DPRESENT_PARAMETERS windowed;
    windowed.Windowed = TRUE;
    windowed.hDeviceWindow = &child;
    child.resize(30, 20);
    ASSERT_EQ(device->Reset(&windowed), D3D_OK);
    EXPECT_FALSE(topLevel.isFullScreen());
    EXPECT_EQ(windowed.BackBufferWidth, UINT(qRound(30 * child.devicePixelRatioF())));
    // A full-screen size of 0 is no size.
    full.BackBufferWidth = 0;
    EXPECT_EQ(device->Reset(&full), D3DERR_INVALIDCALL);
}

} // namespace
