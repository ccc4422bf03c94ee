#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "sky_device_fixture.h"

using namespace d3d;
using namespace orbicam;

namespace {

constexpr D3DCOLOR kClear = 0xFFFF0000; // red: wherever it shows, nothing was drawn

struct GreenVertex {
    float x, y, z;
    D3DCOLOR diffuse;
};

// The dome on real OpenGL, seen by a camera at the origin looking up toward -z, where the sun
// stands at noon at latitude 50: its light travels along (0, -0.6428, 0.7660).
class SkyPixelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(dev_.device);
        dev_.lookAt({0, 0, 0}, {0, 0.84f, -1});
        ASSERT_EQ(sky_.build(dev_.device, uniformPicture(dir_, "sky.png", QColor(100, 150, 200)),
                             uniformPicture(dir_, "sun.png", QColor(255, 240, 200)), SkyDevice::kHeight),
                  D3D_OK);
    }

    QImage frame(int time, bool withModel = false)
    {
        sky_.applySunLight(sunLightAt(time, 50), dev_.viewProjection.m, SkyDevice::kWidth, SkyDevice::kHeight);
        dev_.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kClear, 1.0f, 0);
        dev_.device->BeginScene();
        EXPECT_EQ(sky_.draw(dev_.device, time, SkyDevice::kWidth, SkyDevice::kHeight, dev_.defaultMaterial, 0), D3D_OK);
        if (withModel)
            drawFarModel();
        dev_.device->EndScene();
        dev_.device->Present(nullptr, nullptr, nullptr, nullptr);
        return dev_.device->PresentedImage().convertToFormat(QImage::Format_RGB32);
    }

    // A green square 1000 units out, farther than the dome, covering the frame's middle.
    void drawFarModel()
    {
        D3DXVECTOR3 forward(0, 0.84f, -1);
        D3DXVec3Normalize(&forward, &forward);
        const D3DXVECTOR3 c = forward * 1000.0f;
        const GreenVertex quad[4] = {{c.x - 100, c.y + 100, c.z + 84, 0xFF00FF00},
                                     {c.x + 100, c.y + 100, c.z + 84, 0xFF00FF00},
                                     {c.x - 100, c.y - 100, c.z - 84, 0xFF00FF00},
                                     {c.x + 100, c.y - 100, c.z - 84, 0xFF00FF00}};
        dev_.device->SetTexture(0, nullptr);
        dev_.device->SetRenderState(D3DRS_LIGHTING, FALSE);
        dev_.device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        dev_.device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        dev_.device->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE);
        dev_.device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(GreenVertex));
    }

    QTemporaryDir dir_;
    SkyDevice dev_{false};
    SkyDome sky_;
};

void expectColour(const QImage& image, QPoint at, QColor want, int tolerance = 2)
{
    const QColor got = image.pixelColor(at);
    EXPECT_NEAR(got.red(), want.red(), tolerance) << "at " << at.x() << "," << at.y();
    EXPECT_NEAR(got.green(), want.green(), tolerance) << "at " << at.x() << "," << at.y();
    EXPECT_NEAR(got.blue(), want.blue(), tolerance) << "at " << at.x() << "," << at.y();
}

TEST_F(SkyPixelsTest, AtNoonTheDomeShowsItsPictureUntintedAndTheSunWhereTheLightComesFrom)
{
    const QImage image = frame(720);
    // A top corner far from the sun: the picture as it is.
    expectColour(image, {3, 3}, QColor(100, 150, 200));
    expectColour(image, {SkyDevice::kWidth - 4, 3}, QColor(100, 150, 200));
    // The sprite's middle: the sun picture over the sky.
    const ScreenPoint p = sky_.sunPoint();
    const QPoint middle(int(p.x + sky_.sunSize() / 2), int(p.y + sky_.sunSize() / 2));
    ASSERT_TRUE(image.rect().contains(middle)) << p.x << ", " << p.y;
    expectColour(image, middle, QColor(255, 240, 200), 3);
    // The camera looks almost straight at the light source, so the sprite's corner is at the
    // frame's middle.
    EXPECT_NEAR(p.x, SkyDevice::kWidth / 2, 2);
    EXPECT_NEAR(p.y, SkyDevice::kHeight / 2, 2);
    // No pixel of the frame is left at the clear colour: the dome surrounds the camera.
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            ASSERT_NE(image.pixel(x, y) & 0xFFFFFF, 0xFF0000u) << x << "," << y;
}

TEST_F(SkyPixelsTest, AtNightTheDomeIsTintedDarkBlueWithoutASun)
{
    const QImage noon = frame(720);
    const QPoint sunMiddle(int(sky_.sunPoint().x + sky_.sunSize() / 2), int(sky_.sunPoint().y + sky_.sunSize() / 2));
    const QImage night = frame(1200);
    // 0xFF000033 modulates the picture: red and green go, blue keeps 0x33 / 0xFF of itself.
    expectColour(night, {3, 3}, QColor(0, 0, 200 * 0x33 / 0xFF));
    ASSERT_TRUE(night.rect().contains(sunMiddle));
    expectColour(night, sunMiddle, QColor(0, 0, 200 * 0x33 / 0xFF));
    EXPECT_NE(noon.pixel(sunMiddle), night.pixel(sunMiddle));
}

TEST_F(SkyPixelsTest, ModelsDrawnAfterTheSkyAreNotHiddenByIt)
{
    const QImage image = frame(1200, true);
    expectColour(image, {SkyDevice::kWidth / 2, SkyDevice::kHeight / 2}, QColor(0, 255, 0));
    expectColour(image, {3, 3}, QColor(0, 0, 200 * 0x33 / 0xFF));
}

} // namespace
