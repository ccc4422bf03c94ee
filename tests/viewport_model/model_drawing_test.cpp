// The locomotive drawn with real OpenGL into a 160 × 160 frame: where the model's colours land,
// levels that draw nothing, replayed state blocks, and a texture taken away.
#include <QImage>
#include <gtest/gtest.h>

#include "support/test_data.h"
#include "support/windowed_device.h"
#include "viewport/model/sf_model.h"

namespace orbicam {
namespace {

using namespace d3d;

constexpr QRgb kClear = 0xff004030;

class LocomotiveFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(sharedTestData(QStringLiteral("msts/ATSF804/ATSF804.s"))))
            GTEST_SKIP() << "shared test data not present";
        d3dtest::WindowedDeviceSpec spec;
        spec.width = spec.height = 160;
        spec.window = true;
        spec.format = D3DFMT_A8R8G8B8;
        made_ = std::make_unique<d3dtest::WindowedDevice>(spec);
        ASSERT_EQ(made_->result, D3D_OK);
        device_ = made_->device;
        // Side view of the whole locomotive (22 m long, 4.7 m high), unlit: the texture's colours.
        D3DXMATRIX view, projection;
        const D3DXVECTOR3 eye(40, 2.3f, 0), at(0, 2.3f, 0), up(0, 1, 0);
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        D3DXMatrixOrthoLH(&projection, 25, 25, 1, 100);
        device_->SetTransform(D3DTS_VIEW, &view);
        device_->SetTransform(D3DTS_PROJECTION, &projection);
        device_->SetRenderState(D3DRS_LIGHTING, FALSE);
        device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);

        model_ = platform::component::make<sfModel>();
        model_->d3dd(device_);
        model_->textureSearchPath(QStringLiteral("..\\textures\\"));
        model_->fileName(sharedTestData(QStringLiteral("msts/ATSF804/ATSF804.s")));
        ASSERT_EQ(model_->info(), QString());
    }

    QImage frame(qint32 lod = 1)
    {
        EXPECT_TRUE(model_->defaultRender(lod));
        return device_->PresentedImage().convertToFormat(QImage::Format_RGB32);
    }

    static int modelPixels(const QImage& image)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) != kClear;
        return count;
    }

    std::unique_ptr<d3dtest::WindowedDevice> made_;
    Direct3DDevice8Ptr device_;
    Ref<sfModel> model_;
};

TEST_F(LocomotiveFrame, DefaultRenderFillsTheMiddleWithTheModelsColours)
{
    const QImage image = frame();
    ASSERT_EQ(image.size(), QSize(160, 160));
    for (const QPoint corner : {QPoint(0, 0), QPoint(159, 0), QPoint(0, 159), QPoint(159, 159)})
        EXPECT_EQ(image.pixel(corner), kClear) << corner.x() << "," << corner.y();
    // The body runs along the middle row: most of it is the model's.
    int middleRow = 0;
    for (int x = 20; x < 140; ++x)
        middleRow += image.pixel(x, 80) != kClear;
    EXPECT_GT(middleRow, 110);
    EXPECT_GT(modelPixels(image), 160 * 15);
}

TEST_F(LocomotiveFrame, LevelsOutsideTheShapeDrawOnlyTheClearColour)
{
    for (qint32 lod : {0, model_->numLODs() + 1})
        EXPECT_EQ(modelPixels(frame(lod)), 0) << lod;
}

TEST_F(LocomotiveFrame, BlocksRecordedOnTheFirstFrameGiveTheSamePicture)
{
    const QImage first = frame();
    const QImage second = frame();
    EXPECT_EQ(first, second);
}

TEST_F(LocomotiveFrame, AnEmptyTextureChangesThePictureAndRecordsTheBlocksAgain)
{
    const QImage textured = frame();
    for (qint32 i = 0; i < model_->nTextures(); ++i)
        model_->setTexture(i, nullptr);
    for (const DeviceLevel& level : model_->onDevice().levels)
        for (const DeviceSubObject& subObject : level.subObjects)
            for (const DeviceTrilist& trilist : subObject.trilists)
                EXPECT_EQ(trilist.stateBlock, 0u);
    const QImage bare = frame();
    EXPECT_NE(bare, textured);
    EXPECT_NE(model_->onDevice().levels[0].subObjects[0].trilists[0].stateBlock, 0u);
    // Still the model's shape, only without its colours.
    EXPECT_GT(modelPixels(bare), 160 * 15);
}

} // namespace
} // namespace orbicam
