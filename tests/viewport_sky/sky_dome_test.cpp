#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include "sky_device_fixture.h"

using namespace d3d;
using namespace orbicam;

namespace {

DWORD renderState(const Direct3DDevice8Ptr& device, D3DRENDERSTATETYPE state)
{
    DWORD value = 0xDEADBEEF;
    device->GetRenderState(state, &value);
    return value;
}

Direct3DTexture8Ptr stageTexture(const Direct3DDevice8Ptr& device)
{
    Direct3DTexture8Ptr texture;
    device->GetTexture(0, &texture);
    return texture;
}

// The colour of a texture's first pixel, or 0 for none.
QRgb firstColour(const Direct3DTexture8Ptr& texture)
{
    Direct3DSurface8Ptr level;
    if (!texture || FAILED(texture->GetSurfaceLevel(0, &level)))
        return 0;
    return level->ToImage().pixel(0, 0) & 0xFFFFFFu;
}

// The dome built on a recording device with pictures of one colour.
class SkyDomeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(dev_.device);
        ASSERT_EQ(sky_.build(dev_.device, uniformPicture(dir_, "sky.png", QColor(100, 150, 200)),
                             uniformPicture(dir_, "sun.png", QColor(255, 240, 200)), SkyDevice::kHeight),
                  D3D_OK);
    }
    int drawCalls() const { return int(dev_.hooks->recording->matching(QStringLiteral("Draw")).size()); }
    HRESULT drawFrame(int time, int fogMode = 0)
    {
        dev_.log().clear();
        dev_.device->BeginScene();
        const HRESULT hr = sky_.draw(dev_.device, time, SkyDevice::kWidth, SkyDevice::kHeight, dev_.defaultMaterial, fogMode);
        dev_.device->EndScene();
        return hr;
    }

    QTemporaryDir dir_;
    SkyDevice dev_{true};
    SkyDome sky_;
};

TEST_F(SkyDomeTest, BuildMakesTexturesARecordedBlockAndASunAThirdOfTheHeight)
{
    EXPECT_NE(sky_.stateBlock(), 0u);
    EXPECT_TRUE(sky_.skyTexture());
    EXPECT_TRUE(sky_.sunTexture());
    EXPECT_FLOAT_EQ(sky_.sunSize(), SkyDevice::kHeight / 3.0f);
    EXPECT_EQ(sky_.material().Emissive.r, 30.0f);
    EXPECT_EQ(sky_.material().Emissive.a, 10.0f);
    EXPECT_EQ(sky_.material().Diffuse.g, 2.0f);

    // Missing pictures leave their textures empty but the dome is still built.
    SkyDome bare;
    EXPECT_EQ(bare.build(dev_.device, dir_.filePath("none.jpg"), dir_.filePath("none.dds"), 300), D3D_OK);
    EXPECT_FALSE(bare.skyTexture());
    EXPECT_FALSE(bare.sunTexture());
    EXPECT_NE(bare.stateBlock(), 0u);
    EXPECT_FLOAT_EQ(bare.sunSize(), 100.0f);
}

TEST_F(SkyDomeTest, ByDayTheSunIsDrawnLastAndLeavesItsStates)
{
    sky_.applySunLight(sunLightAt(720, 50), dev_.viewProjection.m, SkyDevice::kWidth, SkyDevice::kHeight);
    sky_.setSun(sky_.sunColour(), {10, 10}); // inside the viewport whatever the camera
    dev_.device->SetRenderState(D3DRS_FOGENABLE, TRUE);
    ASSERT_EQ(drawFrame(720, 1), D3D_OK);
    EXPECT_EQ(drawCalls(), 3);
    EXPECT_EQ(stageTexture(dev_.device), sky_.sunTexture());
    EXPECT_EQ(renderState(dev_.device, D3DRS_ALPHABLENDENABLE), DWORD(TRUE));
    EXPECT_EQ(renderState(dev_.device, D3DRS_ALPHAREF), 1u);
    EXPECT_EQ(renderState(dev_.device, D3DRS_LIGHTING), DWORD(TRUE));
    EXPECT_EQ(renderState(dev_.device, D3DRS_ZENABLE), DWORD(TRUE));
    EXPECT_EQ(renderState(dev_.device, D3DRS_FOGENABLE), DWORD(TRUE));
    EXPECT_EQ(renderState(dev_.device, D3DRS_SPECULARENABLE), DWORD(FALSE));
    D3DMATERIAL8 material;
    dev_.device->GetMaterial(&material);
    EXPECT_EQ(material.Power, 32.0f);
    DWORD fvf = 0;
    dev_.device->GetVertexShader(&fvf);
    EXPECT_EQ(fvf, DWORD(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1));
}

TEST_F(SkyDomeTest, AtNightOrAtTheHorizonOnlyTheDomeIsDrawn)
{
    sky_.setSun(0xFFFFFFFF, {10, 10});
    for (int time : {360, 1080, 1200, 0}) {
        ASSERT_EQ(drawFrame(time, 0), D3D_OK) << time;
        EXPECT_EQ(drawCalls(), 2) << time;
        EXPECT_EQ(stageTexture(dev_.device), sky_.skyTexture());
        EXPECT_EQ(renderState(dev_.device, D3DRS_ALPHABLENDENABLE), DWORD(FALSE));
        // Fog stays off for a fog mode of 0.
        EXPECT_EQ(renderState(dev_.device, D3DRS_FOGENABLE), DWORD(FALSE));
        EXPECT_EQ(renderState(dev_.device, D3DRS_ZENABLE), DWORD(TRUE));
    }
    // Night leaves the sun where it was and tints the dome dark blue.
    sky_.applySunLight(sunLightAt(1200, 50), dev_.viewProjection.m, SkyDevice::kWidth, SkyDevice::kHeight);
    EXPECT_EQ(sky_.sunPoint().x, 10.0f);
    EXPECT_EQ(sky_.sunColour(), 0xFFFFFFFFu);
    for (const SkyVertex& v : sky_.vertices())
        EXPECT_EQ(v.diffuse, 0xFF000033u);
}

TEST_F(SkyDomeTest, SpriteIsDrawnOnlyWhenItOverlapsTheViewport)
{
    const float s = sky_.sunSize();
    const struct {
        float x, y;
        int draws;
    } cases[] = {{-s, 10, 2}, {-s + 1, 10, 3}, {SkyDevice::kWidth, 10, 2}, {SkyDevice::kWidth - 1, 10, 3},
                 {10, -s, 2},  {10, SkyDevice::kHeight - 1, 3}, {10, SkyDevice::kHeight, 2}};
    for (const auto& c : cases) {
        sky_.setSun(0xFFFFFFFF, {c.x, c.y});
        ASSERT_EQ(drawFrame(720), D3D_OK);
        EXPECT_EQ(drawCalls(), c.draws) << c.x << ", " << c.y;
    }
    // The quad follows the corner and the size.
    sky_.setSunSize(300);
    sky_.setSun(0xFF808080, {5, 7});
    EXPECT_EQ(sky_.sunQuad()[2].x, 105.0f);
    EXPECT_EQ(sky_.sunQuad()[0].y, 107.0f);
    EXPECT_EQ(sky_.sunQuad()[3].diffuse, 0xFF808080u);
}

TEST_F(SkyDomeTest, WithoutARecordedBlockNothingIsDrawnAndTheCallerHearsOfIt)
{
    sky_.deleteStateBlock(dev_.device);
    EXPECT_EQ(sky_.stateBlock(), 0u);
    EXPECT_TRUE(FAILED(drawFrame(720)));
    EXPECT_EQ(drawCalls(), 0);
    EXPECT_EQ(sky_.recordStateBlock(dev_.device), D3D_OK);
    EXPECT_EQ(drawFrame(1200), D3D_OK);
}

TEST_F(SkyDomeTest, AnUnreadableSkyPictureKeepsThePreviousOne)
{
    const Direct3DTexture8Ptr before = sky_.skyTexture();
    EXPECT_TRUE(FAILED(sky_.loadSkyPicture(dev_.device, dir_.filePath("missing.jpg"))));
    EXPECT_EQ(sky_.skyTexture(), before);
    EXPECT_EQ(sky_.loadSkyPicture(dev_.device, uniformPicture(dir_, "other.png", Qt::red)), D3D_OK);
    EXPECT_NE(sky_.skyTexture(), before);
    // The new block draws with the new picture.
    ASSERT_EQ(drawFrame(1200), D3D_OK);
    EXPECT_EQ(stageTexture(dev_.device), sky_.skyTexture());
}

// Hosts build the sky for every frame; its pictures are decoded once and read again only when their
// files change.
TEST_F(SkyDomeTest, PicturesAreReadAgainOnlyWhenTheirFilesChange)
{
    // Bitmaps: pictures of one size have files of one size whatever their colour.
    const QString sky = uniformPicture(dir_, "sky.bmp", Qt::red);
    const QString sun = uniformPicture(dir_, "sun.bmp", Qt::green);
    SkyDome dome;
    ASSERT_EQ(dome.build(dev_.device, sky, sun, 300), D3D_OK);
    EXPECT_EQ(firstColour(dome.sunTexture()), 0x00FF00u);

    // Another picture written into the same file, its modification time put back: to the system
    // the same file, so the picture decoded before is used, in a new texture.
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(sun).constData(), &before), 0);
    QImage blue(16, 16, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(sun));
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(sun).constData(), times, 0), 0);
    const Direct3DTexture8Ptr first = dome.sunTexture();
    ASSERT_EQ(dome.build(dev_.device, sky, sun, 300), D3D_OK);
    EXPECT_NE(dome.sunTexture(), first);
    EXPECT_EQ(firstColour(dome.sunTexture()), 0x00FF00u);

    // A new modification time: read again.
    const timespec later[2] = {before.st_atim, {before.st_mtim.tv_sec + 10, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(sun).constData(), later, 0), 0);
    ASSERT_EQ(dome.build(dev_.device, sky, sun, 300), D3D_OK);
    EXPECT_EQ(firstColour(dome.sunTexture()), 0x0000FFu);

    // Another file in its place, or none, or another path.
    ASSERT_TRUE(QFile::remove(sky));
    EXPECT_EQ(dome.build(dev_.device, sky, sun, 300), D3D_OK);
    EXPECT_FALSE(dome.skyTexture());
    uniformPicture(dir_, "sky.bmp", Qt::white);
    EXPECT_EQ(dome.build(dev_.device, sky, sun, 300), D3D_OK);
    EXPECT_EQ(firstColour(dome.skyTexture()), 0xFFFFFFu);
    EXPECT_EQ(dome.loadSkyPicture(dev_.device, uniformPicture(dir_, "other.bmp", Qt::yellow)), D3D_OK);
    EXPECT_EQ(firstColour(dome.skyTexture()), 0xFFFF00u);
}

} // namespace
