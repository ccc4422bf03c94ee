// Texture levels that GL will not take or cannot give back, on real OpenGL: what the device reports
// and what it draws.

#include "gl_device_fixture.h"

#include "platform/d3d/pixel_formats.h"

#include <cstring>

namespace d3dtest {
namespace {

const TexturedVertex kQuad[] = {{-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {-1, -1, 0.5f, 0, 1}, {1, -1, 0.5f, 1, 1}};

// A texture of one level whose pixels are all `pixel`, bpp bytes each.
Direct3DTexture8Ptr filledTexture(Direct3DDevice8& device, D3DFORMAT format, std::uint32_t pixel)
{
    Direct3DTexture8Ptr texture;
    EXPECT_EQ(device.CreateTexture(2, 2, 1, 0, format, D3DPOOL_MANAGED, &texture), D3D_OK);
    if (!texture)
        return texture;
    D3DLOCKED_RECT locked;
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    const UINT bpp = BytesPerPixel(format);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            std::memcpy(static_cast<std::uint8_t*>(locked.pBits) + y * locked.Pitch + x * bpp, &pixel, bpp);
    EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
    return texture;
}

// A device of the hooks' adapter whose stage 0 draws its texture as it stands, with texture set on it.
class GlTextureFailureTest : public GlDeviceTest {
protected:
    void makeDeviceOf(std::shared_ptr<D3DTestHooks> adapter)
    {
        hooks = std::move(adapter);
        GlDeviceTest::makeDevice(64, 64, D3DMULTISAMPLE_NONE, hooks);
        plainState();
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    }

    void setTexture(D3DFORMAT format, std::uint32_t pixel)
    {
        texture = filledTexture(*device, format, pixel);
        ASSERT_TRUE(texture);
        device->SetTexture(0, texture);
    }

    std::shared_ptr<D3DTestHooks> hooks;
    Direct3DTexture8Ptr texture;
};

// A level GL refuses is reported once, by the next Present, and not sent again until it changes; the
// draw goes on without the texture (in the diffuse colour, white without vertex colours). The
// adapter here states 24-bit textures, which its GL backend has no GL format for, so GL refuses
// every level of them.
TEST_F(GlTextureFailureTest, ALevelGlRefusesIsReportedOnceAndSentAgainOnlyWhenChanged)
{
    auto adapter = OpenGlHooks();
    adapter->features.textureFormats.push_back(D3DFMT_R8G8B8);
    makeDeviceOf(adapter);
    setTexture(D3DFMT_R8G8B8, 0xFF0000);
    const auto present = [&] {
        clear(0xFF000000);
        draw(D3DPT_TRIANGLESTRIP, kTexturedFvf, kQuad, 2);
        return device->Present(nullptr, nullptr, nullptr, nullptr);
    };
    EXPECT_EQ(present(), D3DERR_DRIVERINTERNALERROR);
    EXPECT_EQ(rgbAt(frame(), 32, 32), 0xFFFFFFu);
    EXPECT_EQ(present(), D3D_OK);
    EXPECT_EQ(present(), D3D_OK);
    EXPECT_EQ(rgbAt(frame(), 32, 32), 0xFFFFFFu);

    // Changed, the level is sent again and refused again.
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    EXPECT_EQ(present(), D3DERR_DRIVERINTERNALERROR);
    EXPECT_EQ(present(), D3D_OK);

    // The device draws on with textures GL takes.
    setTexture(D3DFMT_A8R8G8B8, 0xFF00FF00);
    EXPECT_EQ(present(), D3D_OK);
    EXPECT_EQ(rgbAt(frame(), 32, 32), 0x00FF00u);
}

// A level GL holds alone (the device let its copy go) that GL cannot give back fails LockRect with
// the backend's error, not as if memory had run out; the level stays with GL, unlocked, and locks as
// it was written once GL gives it.
TEST_F(GlTextureFailureTest, ALevelGlCannotGiveBackFailsItsLockWithTheBackendsError)
{
    makeDeviceOf(OpenGlHooks());
    setTexture(D3DFMT_A8R8G8B8, 0xFF0000FF);
    draw(D3DPT_TRIANGLESTRIP, kTexturedFvf, kQuad, 2);
    const TextureData::Level& level = texture->data()->levels[0];
    ASSERT_TRUE(level.bytes.empty()) << "GL holds the level alone";

    hooks->readTextureResults = {D3DERR_DRIVERINTERNALERROR};
    D3DLOCKED_RECT locked;
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3DERR_DRIVERINTERNALERROR);
    EXPECT_TRUE(level.bytes.empty());
    EXPECT_EQ(texture->UnlockRect(0), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->LastRefusal(), Refusal::NotLocked);

    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(static_cast<const std::uint32_t*>(locked.pBits)[i], 0xFF0000FFu) << i;
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
}

} // namespace
} // namespace d3dtest
