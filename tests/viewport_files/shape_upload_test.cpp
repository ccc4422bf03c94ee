// A parsed shape made on a device that records: textures once per image at its first slot, shared
// by the image's other slots, or none without loading; a buffer for each sub-object and trilist.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ace_fixture.h"
#include "support/d3d/recording_device.h"
#include "support/d3d/recording_log.h"
#include "shape_fixture.h"
#include "viewport/model/shape_upload.h"

using namespace orbicam;
using namespace viewport_files;

namespace {

// a.ace (8 × 8) and b.ace (16 × 16) in a folder that is made current, and a device that records.
class ShapeUpload : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        const auto put = [&](const char* name, qint32 side) {
            QFile file(dir_.filePath(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(plainSimFile(acePlanes(0, side, side, 3, std::vector<QByteArray>(side, aceRow(side, 1, 2, 3)))));
        };
        put("A.ACE", 8);
        put("b.ace", 16);
        before_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        std::shared_ptr<d3d::D3DTestHooks> hooks;
        device_ = d3d::CreateRecordingDevice(16, 16, true, &hooks);
        log_ = hooks->recording;
        device_->GetDeviceCaps(&caps_);
    }
    void TearDown() override { QDir::setCurrent(before_); }

    ShapeError upload(const ShapeFixture& fixture, ShapeData& shape, DeviceShape& onDevice, bool loadAceFiles = true,
                      const ShapeCost& bound = kShapeCostBound)
    {
        EXPECT_TRUE(parseBinaryShape(buildShapeData(fixture), shape).ok());
        ShapeUploadSettings settings;
        settings.loadAceFiles = loadAceFiles;
        settings.costBound = bound;
        return uploadShape(device_, caps_, settings, shape, onDevice, info_);
    }

    QTemporaryDir dir_;
    QString before_;
    d3d::Direct3DDevice8Ptr device_;
    std::shared_ptr<d3d::RecordingLog> log_;
    QString info_;
    d3d::D3DCAPS8 caps_{};
};

TEST_F(ShapeUpload, EachImageIsReadAtItsFirstSlotAndSharedByItsOthers)
{
    ShapeFixture fixture;
    fixture.images = {QStringLiteral("a.ace"), QStringLiteral("unused.ace"), QStringLiteral("b.ace")};
    fixture.textures = {2, 0, 0x10002};
    ShapeData shape;
    DeviceShape onDevice;
    ASSERT_TRUE(upload(fixture, shape, onDevice).ok());
    // b first (slot 0), then a (slot 1); slot 2 shows b again.
    const QStringList created = log_->matching(QStringLiteral("CreateTexture"));
    ASSERT_EQ(created.size(), 2);
    EXPECT_TRUE(created[0].contains(QStringLiteral(" 16x16 "))) << created[0].toStdString();
    EXPECT_TRUE(created[1].contains(QStringLiteral(" 8x8 "))) << created[1].toStdString();
    ASSERT_EQ(onDevice.textures.size(), 3u);
    ASSERT_NE(onDevice.textures[0], nullptr);
    EXPECT_EQ(onDevice.textures[2], onDevice.textures[0]);
    EXPECT_NE(onDevice.textures[1], nullptr);
    EXPECT_NE(onDevice.textures[1], onDevice.textures[0]);
    const TextureEntry& b = shape.textureTable[2];
    EXPECT_EQ(b.description, QStringLiteral("RGB 24bit solid"));
    EXPECT_EQ(b.width, 16);
    EXPECT_EQ(shape.textureTable[1].description, QString());
}

TEST_F(ShapeUpload, NamesOfOneFileShareItsTextureAndEachEntryIsDescribed)
{
    ShapeFixture fixture;
    fixture.images = {QStringLiteral("./a.ace"), QStringLiteral("b.ace"), QStringLiteral("././A.ACE"),
                      QStringLiteral(".\\a.ace"), QStringLiteral("a.ace"), QStringLiteral("B.Ace")};
    fixture.textures = {0, 1, 2, 3, 4, 5};
    ShapeData shape;
    DeviceShape onDevice;
    ASSERT_TRUE(upload(fixture, shape, onDevice).ok());
    EXPECT_EQ(log_->matching(QStringLiteral("CreateTexture")).size(), 2);
    ASSERT_EQ(onDevice.textures.size(), 6u);
    ASSERT_NE(onDevice.textures[0], nullptr);
    ASSERT_NE(onDevice.textures[1], nullptr);
    for (size_t slot : {2, 3, 4})
        EXPECT_EQ(onDevice.textures[slot], onDevice.textures[0]) << slot;
    EXPECT_EQ(onDevice.textures[5], onDevice.textures[1]);
    for (size_t image = 0; image < 6; ++image) {
        const TextureEntry& entry = shape.textureTable[image];
        EXPECT_EQ(entry.textureIndex, qint32(image));
        EXPECT_EQ(entry.description, QStringLiteral("RGB 24bit solid")) << image;
        EXPECT_EQ(entry.width, image == 1 || image == 5 ? 16 : 8) << image;
    }
}

TEST_F(ShapeUpload, WithoutLoadingEverySlotIsEmptyAndTheTableStillNamesTheImages)
{
    ShapeFixture fixture;
    fixture.textures = {1, 0, 1};
    ShapeData shape;
    DeviceShape onDevice;
    ASSERT_TRUE(upload(fixture, shape, onDevice, false).ok());
    EXPECT_TRUE(log_->matching(QStringLiteral("CreateTexture")).isEmpty());
    ASSERT_EQ(onDevice.textures.size(), 3u);
    for (const d3d::Direct3DTexture8Ptr& texture : onDevice.textures)
        EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(shape.textureTable[0].name, QStringLiteral("a.ace"));
    EXPECT_EQ(shape.textureTable[1].textureIndex, 0);
    EXPECT_EQ(shape.textureTable[1].description, QString());
}

TEST_F(ShapeUpload, EverySubObjectAndTrilistGetsItsBufferAndAnEmptyStateBlockSlot)
{
    ShapeFixture fixture;
    FixtureSubObject bare;
    bare.vertices.clear();
    bare.primitives.clear();
    FixtureSubObject twoTrilists;
    twoTrilists.primitives.push_back({-1, {3, 2, 1}});
    fixture.levels = {FixtureLevel{100, {-1, 0}, {twoTrilists, bare}}, FixtureLevel()};
    ShapeData shape;
    DeviceShape onDevice;
    ASSERT_TRUE(upload(fixture, shape, onDevice).ok());
    ASSERT_EQ(onDevice.levels.size(), 2u);
    const DeviceSubObject& first = onDevice.levels[0].subObjects.at(0);
    EXPECT_NE(first.vertexBuffer, nullptr);
    ASSERT_EQ(first.trilists.size(), 2u);
    for (const DeviceTrilist& trilist : first.trilists) {
        EXPECT_NE(trilist.indexBuffer, nullptr);
        EXPECT_EQ(trilist.stateBlock, 0u);
    }
    // A sub-object without vertices has nothing on the device.
    EXPECT_EQ(onDevice.levels[0].subObjects.at(1).vertexBuffer, nullptr);
    EXPECT_NE(onDevice.levels[1].subObjects.at(0).vertexBuffer, nullptr);
    EXPECT_EQ(log_->matching(QStringLiteral("CreateBuffer vb")).size(), 2);
    EXPECT_EQ(log_->matching(QStringLiteral("CreateBuffer ib")).size(), 3);
}

// The geometry's cost is set aside first, in the order the walk reads it. A bound that holds it
// all loads the shape whole; one that falls short ends the load where it stops fitting, the shape
// cut as a device refusing that buffer would leave it, with the refusal as the load's failure.
TEST_F(ShapeUpload, GeometryBeyondTheShapesCostEndsTheLoadWhereItStopsFitting)
{
    ShapeFixture fixture;
    FixtureSubObject twoTrilists;
    twoTrilists.primitives.push_back({-1, {3, 2, 1}});
    fixture.levels = {FixtureLevel{100, {-1, 0}, {twoTrilists}}, FixtureLevel()};
    ShapeData parsed;
    ASSERT_TRUE(parseBinaryShape(buildShapeData(fixture), parsed).ok());
    const SubObject& first = parsed.levels[0].subObjects[0];
    const SubObject& second = parsed.levels[1].subObjects[0];
    const qint64 firstLevel = vertexBufferCost(first).bytes + trilistCost(first.trilists[0]).bytes +
                              trilistCost(first.trilists[1]).bytes;
    const qint64 whole = firstLevel + vertexBufferCost(second).bytes + trilistCost(second.trilists[0]).bytes;
    const struct {
        const char* what;
        qint64 bytes;
        bool loaded;
        size_t secondLevelTrilists; // kept in the shape
        bool secondVertexBuffer;
    } cases[] = {
        {"whole", whole, true, 1, true},
        {"short by a byte", whole - 1, false, 1, true},
        {"short of the second level's vertices", firstLevel + vertexBufferCost(second).bytes - 1, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShapeData shape;
        DeviceShape onDevice;
        const ShapeError error = upload(fixture, shape, onDevice, false, {c.bytes, kShapeCostBound.nanoseconds});
        EXPECT_EQ(error.ok(), c.loaded);
        const QString refusal = QStringLiteral("Error 7 - Out of memory: the shape's geometry");
        EXPECT_TRUE(c.loaded || error.info().startsWith(refusal)) << error.info().toStdString();
        ASSERT_EQ(shape.numLODs(), 2);
        EXPECT_EQ(shape.levels[1].subObjects.at(0).trilists.size(), c.secondLevelTrilists);
        const DeviceSubObject& made = onDevice.levels.at(1).subObjects.at(0);
        EXPECT_EQ(made.vertexBuffer != nullptr, c.secondVertexBuffer);
        EXPECT_EQ(!made.trilists.empty() && made.trilists[0].indexBuffer != nullptr, c.loaded);
        for (const DeviceTrilist& trilist : onDevice.levels[0].subObjects.at(0).trilists)
            EXPECT_NE(trilist.indexBuffer, nullptr);
    }
}

// What a known shape costs, in figures: its geometry (one sub-object of 4 vertices and a trilist of
// 6 indices) held three times, each buffer with its object; two textures of colour planes, 8 × 8
// and 16 × 16, as their levels, with their pictures passing through and their time by the pixel;
// and the lookups of their names in the listed folder, the files opened and their data read.
TEST_F(ShapeUpload, AKnownShapeCostsWhatItsFiguresSay)
{
    const ShapeFixture fixture;
    ShapeData parsed;
    ASSERT_TRUE(parseBinaryShape(buildShapeData(fixture), parsed).ok());
    const SubObject& subObject = parsed.levels.at(0).subObjects.at(0);
    EXPECT_EQ(vertexBufferCost(subObject).bytes, 200 + 4 * 32 * 3);
    EXPECT_EQ(vertexBufferCost(subObject).nanoseconds, 4 * 50);
    EXPECT_EQ(trilistCost(subObject.trilists.at(0)).bytes, 200 + 20 + 6 * 2 * 3);
    EXPECT_EQ(trilistCost(subObject.trilists.at(0)).nanoseconds, 4'500 + 6 * 80);

    const QByteArray data = acePlanes(0, 16, 16, 3, std::vector<QByteArray>(16, aceRow(16, 1, 2, 3)));
    ASSERT_EQ(data.size(), 200 + 16 * 4 + 16 * 16 * 3);
    const TextureCost texture = textureCost(readAceImage(data), data.size(), d3d::D3DFMT_A8R8G8B8, 16, 16, 6);
    EXPECT_EQ(texture.kept.bytes, (16 * 16 + 8 * 8 + 4 * 4 + 2 * 2 + 1) * 4); // the chain ends at 1 × 1
    EXPECT_EQ(texture.kept.nanoseconds, 16 * 16 * 50);
    EXPECT_EQ(texture.passingBytes, 16 * 16 * 4 + 1'032); // the picture, beside the data (not the level)
    EXPECT_EQ(texture.sentBytes, 16 * 16 * 4);
    EXPECT_EQ(textureReadNanoseconds(1'032), 1'032 * 5);

    const ShapeCost lookups = lookupCost({2, 1, 2}); // two names, one folder of two entries
    EXPECT_EQ(lookups.bytes, 2 * 200);
    EXPECT_EQ(lookups.nanoseconds, 2 * 1'000 + 50'000 + 2 * 3'000);

    // The whole load fits in exactly this, not in a byte or a nanosecond less. At its height it holds
    // the geometry (840 bytes), the listing (400), the 8 × 8 texture's levels (340) and the 16 × 16
    // one's (1,364), its picture and data passing (2,056). It takes the geometry's time (5,180 ns),
    // the lookups' (58,000), two files opened (100,000), their data read (2,120 and 5,160) and
    // their pixels (3,200 and 12,800).
    const ShapeCost whole{5'000, 186'460};
    for (const ShapeCost& bound : {whole, ShapeCost{whole.bytes - 1, whole.nanoseconds},
                                   ShapeCost{whole.bytes, whole.nanoseconds - 1}}) {
        SCOPED_TRACE(bound.bytes);
        ShapeData shape;
        DeviceShape onDevice;
        info_.clear();
        const ShapeError error = upload(fixture, shape, onDevice, true, bound);
        const bool fits = bound.bytes == whole.bytes && bound.nanoseconds == whole.nanoseconds;
        EXPECT_EQ(error.ok() && info_.isEmpty() && onDevice.textures.at(1) != nullptr, fits) << info_.toStdString();
    }
}

} // namespace
