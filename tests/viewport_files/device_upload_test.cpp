// Textures and buffers on a device: formats, sizes, levels and what the buffers hold.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

#include "ace_fixture.h"
#include "msts_files.h"
#include "shape_fixture.h"
#include "platform/d3d/d3d8.h"
#include "support/windowed_device.h"
#include "viewport/model/shape_buffers.h"
#include "viewport/model/shape_upload.h"
#include "viewport/shape/sim_file.h"
#include "viewport/model/texture_upload.h"

using namespace orbicam;
using namespace viewport_files;
using d3d::DWORD;
using d3d::UINT;

namespace {

// A real device on the X server; the adapter may state less than this one has.
class DeviceUpload : public ::testing::Test {
protected:
    void makeDevice(void (*stateLess)(d3d::BackendFeatures&) = nullptr)
    {
        auto hooks = d3d::OpenGlHooks();
        if (stateLess)
            stateLess(hooks->features);
        d3dtest::WindowedDeviceSpec spec;
        spec.window = true;
        spec.depth = false;
        spec.hooks = hooks;
        made_ = std::make_unique<d3dtest::WindowedDevice>(spec);
        ASSERT_EQ(made_->result, d3d::D3D_OK);
        device_ = made_->device;
        caps_ = made_->caps;
    }
    static void powersOfTwo(d3d::BackendFeatures& features) { features.nonPowerOfTwo = false; }
    static QByteArray planes(qint32 flags, qint32 width, qint32 height, qint32 channels)
    {
        QByteArray extra = channels >= 4 ? QByteArray((width + 7) / 8, '\xff') : QByteArray();
        QByteArray alpha = channels == 5 ? QByteArray(width, '\x80') : QByteArray();
        return acePlanes(flags, width, height, channels,
                         std::vector<QByteArray>(height, aceRow(width, 200, 100, 50, extra, alpha)));
    }
    d3d::HRESULT createTexture(const QByteArray& ace, bool force16, d3d::Direct3DTexture8Ptr* texture)
    {
        return createAceTexture(device_, caps_, ace, readAceImage(ace), force16, texture);
    }
    bool offersDxt1()
    {
        d3d::D3DDISPLAYMODE mode{};
        made_->direct3d->GetAdapterDisplayMode(d3d::D3DADAPTER_DEFAULT, &mode);
        return d3d::SUCCEEDED(made_->direct3d->CheckDeviceFormat(d3d::D3DADAPTER_DEFAULT, d3d::D3DDEVTYPE_HAL, mode.Format, 0,
                                                           d3d::D3DRTYPE_TEXTURE, d3d::D3DFMT_DXT1));
    }
    d3d::D3DSURFACE_DESC levelDesc(const d3d::Direct3DTexture8Ptr& texture, UINT level)
    {
        d3d::D3DSURFACE_DESC desc;
        EXPECT_EQ(texture->GetLevelDesc(level, &desc), d3d::D3D_OK);
        return desc;
    }

    std::unique_ptr<d3dtest::WindowedDevice> made_;
    d3d::Direct3DDevice8Ptr device_;
    d3d::D3DCAPS8 caps_;
};

TEST_F(DeviceUpload, TextureSidesAndLevelsOnADeviceThatDemandsPowersOfTwo)
{
    makeDevice(powersOfTwo);
    const struct {
        QByteArray ace;
        UINT width, height;
    } cases[] = {{planes(0, 300, 300, 3), 256, 256}, {planes(1, 512, 128, 3), 512, 128}, {planes(0, 12, 12, 3), 8, 8}};
    for (const auto& c : cases) {
        d3d::Direct3DTexture8Ptr texture;
        ASSERT_EQ(createTexture(c.ace, false, &texture), d3d::D3D_OK);
        const d3d::D3DSURFACE_DESC top = levelDesc(texture, 0);
        EXPECT_EQ(top.Width, c.width) << c.width;
        EXPECT_EQ(top.Height, c.height) << c.width;
        EXPECT_EQ(top.Pool, d3d::D3DPOOL_MANAGED);
        EXPECT_EQ(texture->GetLevelCount(), std::min<DWORD>(kAceTextureLevels, DWORD(std::log2(std::max(c.width, c.height))) + 1));
    }
}

TEST_F(DeviceUpload, FormatsFollowTheSourceAndTheSixteenBitSetting)
{
    makeDevice();
    // DXT1 stays DXT1 on a device that takes that format; elsewhere it is decoded to 32 bits.
    const d3d::D3DFORMAT dxt1Format = offersDxt1() ? d3d::D3DFMT_DXT1 : d3d::D3DFMT_A8R8G8B8;
    const struct {
        const char* what;
        QByteArray ace;
        bool force16;
        d3d::D3DFORMAT format;
    } cases[] = {
        {"planes", planes(0, 16, 16, 4), false, d3d::D3DFMT_A8R8G8B8},
        {"planes at 16 bits", planes(0, 16, 16, 4), true, d3d::D3DFMT_A1R5G5B5},
        {"translucent planes at 16 bits", planes(0, 16, 16, 5), true, d3d::D3DFMT_A4R4G4B4},
        {"DXT1, even at 16 bits", aceDxt1(8, 8, 3, QByteArray(32, '\0')), true, dxt1Format},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(aceTextureFormat(device_, readAceImage(c.ace), c.force16), c.format) << c.what;
        d3d::Direct3DTexture8Ptr texture;
        ASSERT_EQ(createTexture(c.ace, c.force16, &texture), d3d::D3D_OK) << c.what;
        EXPECT_EQ(levelDesc(texture, 0).Format, c.format) << c.what;
    }
    EXPECT_EQ(chooseTextureFormat(device_, d3d::D3DFMT_A4R4G4B4), d3d::D3DFMT_A4R4G4B4);
}

TEST_F(DeviceUpload, EveryLevelIsFilteredFromTheTopImage)
{
    makeDevice();
    d3d::Direct3DTexture8Ptr texture;
    ASSERT_EQ(createTexture(planes(0, 32, 32, 3), false, &texture), d3d::D3D_OK);
    ASSERT_EQ(texture->GetLevelCount(), DWORD(kAceTextureLevels));
    for (UINT level = 0; level < kAceTextureLevels; ++level) {
        d3d::D3DLOCKED_RECT locked;
        ASSERT_EQ(texture->LockRect(level, &locked, nullptr, 0), d3d::D3D_OK);
        quint32 pixel;
        std::memcpy(&pixel, locked.pBits, 4);
        texture->UnlockRect(level);
        EXPECT_EQ(pixel, 0xffc86432u) << "level " << level;
    }
}

TEST_F(DeviceUpload, BuffersHoldTheWalkedVerticesAndIndices)
{
    makeDevice();
    ShapeData model;
    ASSERT_TRUE(parseBinaryShape(buildShapeData(ShapeFixture()), model).ok());
    ShapeUploadSettings settings;
    settings.loadAceFiles = false;
    DeviceShape onDevice;
    QString info;
    ASSERT_TRUE(uploadShape(device_, caps_, settings, model, onDevice, info).ok());
    const SubObject& subObject = model.levels[0].subObjects[0];
    const DeviceSubObject& made = onDevice.levels[0].subObjects[0];
    ASSERT_NE(made.vertexBuffer, nullptr);
    d3d::D3DVERTEXBUFFER_DESC vdesc;
    made.vertexBuffer->GetDesc(&vdesc);
    EXPECT_EQ(vdesc.Size, 4u * 32);
    EXPECT_EQ(vdesc.FVF, kModelVertexFormat);
    EXPECT_EQ(vdesc.Usage, DWORD(d3d::D3DUSAGE_WRITEONLY));
    std::vector<ModelVertex> vertices(4);
    ASSERT_EQ(d3d::D3DVertexBuffer8GetData(made.vertexBuffer, 0, vdesc.Size, 0, vertices.data()), d3d::D3D_OK);
    EXPECT_EQ(std::memcmp(vertices.data(), subObject.vertices.data(), vdesc.Size), 0);
    ASSERT_NE(made.trilists.at(0).indexBuffer, nullptr);
    std::vector<quint16> indices(6);
    ASSERT_EQ(d3d::D3DIndexBuffer8GetData(made.trilists[0].indexBuffer, 0, 12, 0, indices.data()), d3d::D3D_OK);
    EXPECT_EQ(indices, subObject.indices);
}

// A device that refuses textures above 4 × 4 refuses the first image: the load keeps what the walk
// had read before the textures, the refused image's entry as far as it was described, and no more.
TEST_F(DeviceUpload, ARefusedTextureEndsTheLoadWithWhatWasReadBeforeIt)
{
    makeDevice([](d3d::BackendFeatures& features) {
        powersOfTwo(features);
        features.maxTextureSize = 4;
    });
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"a.ace", "b.ace"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(plainSimFile(acePlanes(0, 8, 8, 3, std::vector<QByteArray>(8, aceRow(8, 1, 2, 3)))));
    }
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    ShapeData model;
    ASSERT_TRUE(parseBinaryShape(buildShapeData(ShapeFixture()), model).ok());
    DeviceShape onDevice;
    QString info;
    const ShapeError error = uploadShape(device_, caps_, ShapeUploadSettings(), model, onDevice, info);
    QDir::setCurrent(before);
    EXPECT_EQ(error.info(), deviceError(d3d::D3DERR_INVALIDCALL).info() +
                                QStringLiteral(" Texture a.ace: a texture of 8 × 8 pixels is larger than the "
                                               "device's largest (4 × 4)"));
    EXPECT_TRUE(error.info().startsWith(QStringLiteral("Error 2156 - "))) << error.info().toStdString();
    EXPECT_EQ(model.numPoints(), 4);
    EXPECT_TRUE(model.slotImages.empty());
    EXPECT_EQ(model.textureTable[0].name, QStringLiteral("a.ace"));
    EXPECT_EQ(model.textureTable[0].width, 8);
    EXPECT_EQ(model.textureTable[1].name, QString());
    EXPECT_EQ(model.numLODs(), 0);
    EXPECT_EQ(model.frameCount, 0);
    EXPECT_TRUE(onDevice.textures.empty());
    EXPECT_TRUE(onDevice.levels.empty());
}

TEST_F(DeviceUpload, LoadAceDescribesTheEntryAndLeavesRefusedImagesOut)
{
    makeDevice();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkdir(QStringLiteral("textures"));
    const auto put = [&](const char* name, const QByteArray& data) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(compressedSimFile(data, "@@@@"));
    };
    put("textures/Wide.ace", acePlanes(0, 16, 8, 3, std::vector<QByteArray>(8, aceRow(16, 1, 2, 3))));
    put("textures/square.ace", acePlanes(0, 16, 16, 3, std::vector<QByteArray>(16, aceRow(16, 1, 2, 3))));
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const AceTextureSettings settings{QStringLiteral("textures\\"), false};
    TextureEntry entry;
    d3d::Direct3DTexture8Ptr slot;
    QString info;
    EXPECT_TRUE(loadAce(device_, caps_, QStringLiteral("wide.ace"), settings, &entry, &slot, info).ok());
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(entry.description, QString());
    EXPECT_EQ(entry.width, 0);
    EXPECT_TRUE(loadAce(device_, caps_, QStringLiteral("SQUARE.ACE"), settings, &entry, &slot, info).ok());
    EXPECT_NE(slot, nullptr);
    EXPECT_EQ(entry.description, QStringLiteral("RGB 24bit solid"));
    EXPECT_EQ(entry.height, 16);
    EXPECT_TRUE(loadAce(device_, caps_, QStringLiteral("missing.ace"), settings, nullptr, &slot, info).ok());
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(info, QString());
    QDir::setCurrent(before);
}

TEST_F(DeviceUpload, LocomotiveLoadsWithEveryTextureOnTheDevice)
{
    if (mstsFolder().isEmpty())
        GTEST_SKIP() << "shared test data absent";
    makeDevice();
    const QString before = QDir::currentPath();
    QDir::setCurrent(QDir(mstsFolder()).filePath(QStringLiteral("ATSF804")));
    QByteArray data;
    QString info;
    ASSERT_EQ(readFile(QStringLiteral("ATSF804.s"), data, info), 0);
    ShapeData model;
    ShapeError error = parseBinaryShape(data, model);
    ASSERT_TRUE(error.ok()) << error.info().toStdString();
    ShapeUploadSettings settings;
    settings.textures.textureSearchPath = QStringLiteral("..\\textures\\");
    DeviceShape onDevice;
    error = uploadShape(device_, caps_, settings, model, onDevice, info);
    EXPECT_EQ(info, QString());
    QDir::setCurrent(before);
    ASSERT_TRUE(error.ok()) << error.info().toStdString();
    ASSERT_EQ(onDevice.textures.size(), 6u);
    for (const d3d::Direct3DTexture8Ptr& texture : onDevice.textures)
        EXPECT_NE(texture, nullptr);
    for (const DeviceLevel& level : onDevice.levels)
        for (const DeviceSubObject& subObject : level.subObjects) {
            EXPECT_NE(subObject.vertexBuffer, nullptr);
            for (const DeviceTrilist& trilist : subObject.trilists)
                EXPECT_NE(trilist.indexBuffer, nullptr);
        }
}

} // namespace
