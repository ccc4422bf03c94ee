// The texture files a shape's load reads: which names are opened, what a missing, unreadable or
// damaged file reports, and images too large for the device.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <unistd.h>

#include "ace_fixture.h"
#include "path_calls.h"
#include "support/d3d/recording_device.h"
#include "support/d3d/recording_log.h"
#include "shape_fixture.h"
#include "viewport/model/shape_buffers.h"
#include "viewport/model/shape_upload.h"

using namespace orbicam;
using namespace viewport_files;

namespace {

QByteArray square(qint32 side)
{
    return acePlanes(0, side, side, 3, std::vector<QByteArray>(size_t(side), aceRow(side, 1, 2, 3)));
}

// <tmp>/shape (current, the shape's folder), <tmp>/textures (searched as "..\textures\"), and
// <tmp>/outside.ace; a device that records.
class TextureFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        QDir root(dir_.path());
        root.mkpath(QStringLiteral("shape/sub"));
        root.mkdir(QStringLiteral("textures"));
        put(QStringLiteral("outside.ace"), plainSimFile(square(8)));
        before_ = QDir::currentPath();
        QDir::setCurrent(root.filePath(QStringLiteral("shape")));
        std::shared_ptr<d3d::D3DTestHooks> hooks;
        device_ = d3d::CreateRecordingDevice(16, 16, true, &hooks);
        log_ = hooks->recording;
        device_->GetDeviceCaps(&caps_);
    }
    void TearDown() override { QDir::setCurrent(before_); }

    void put(const QString& relative, const QByteArray& bytes)
    {
        QFile file(QDir(dir_.path()).filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A shape of one texture slot per image.
    ShapeError upload(const std::vector<QString>& images, ShapeData& shape, DeviceShape& onDevice,
                      const ShapeCost& bound = kShapeCostBound)
    {
        ShapeFixture fixture;
        fixture.images = images;
        fixture.textures.clear();
        for (size_t i = 0; i < images.size(); ++i)
            fixture.textures.push_back(qint32(i));
        EXPECT_TRUE(parseBinaryShape(buildShapeData(fixture), shape).ok());
        ShapeUploadSettings settings;
        settings.textures.textureSearchPath = QStringLiteral("..\\textures\\");
        settings.costBound = bound;
        info_.clear();
        return uploadShape(device_, caps_, settings, shape, onDevice, info_);
    }

    // The least time the load may be given for the last image's texture to load beside what else
    // it spends.
    qint64 leastTimeForTheLast(const std::vector<QString>& images)
    {
        qint64 tooShort = 0;
        qint64 enough = kShapeCostBound.nanoseconds;
        while (enough - tooShort > 1) {
            const qint64 time = tooShort + (enough - tooShort) / 2;
            ShapeData shape;
            DeviceShape onDevice;
            EXPECT_TRUE(upload(images, shape, onDevice, {kShapeCostBound.bytes, time}).ok());
            (onDevice.textures.back() ? enough : tooShort) = time;
        }
        return enough;
    }

    QTemporaryDir dir_;
    QString before_;
    d3d::Direct3DDevice8Ptr device_;
    std::shared_ptr<d3d::RecordingLog> log_;
    d3d::D3DCAPS8 caps_{};
    QString info_;
};

// A shape's image names lead to its own folder or a searched one, never elsewhere; the search path
// is the host's and may climb.
TEST_F(TextureFiles, NamesFromTheShapeStayInsideTheFoldersSearched)
{
    put(QStringLiteral("shape/here.ace"), plainSimFile(square(8)));
    put(QStringLiteral("shape/sub/Below.ace"), plainSimFile(square(8)));
    put(QStringLiteral("textures/searched.ace"), plainSimFile(square(8)));
    const QString outside = QDir(dir_.path()).filePath(QStringLiteral("outside.ace"));
    const QString absoluteHere = QDir(dir_.path()).filePath(QStringLiteral("shape/here.ace"));
    const struct {
        QString name;
        bool loaded;
    } cases[] = {
        {QStringLiteral("HERE.ace"), true},
        {QStringLiteral("sub\\below.ace"), true},
        {QStringLiteral(".\\here.ace"), true},
        {QStringLiteral("searched.ace"), true},
        {QStringLiteral("..\\outside.ace"), false},
        {QStringLiteral("sub\\..\\..\\outside.ace"), false},
        {QStringLiteral("../textures/searched.ace"), false},
        {outside, false},
        {absoluteHere, false},
        {QStringLiteral("\\") + outside.mid(1), false},
        {QStringLiteral("C:\\outside.ace"), false},
    };
    std::vector<QString> images;
    for (const auto& c : cases)
        images.push_back(c.name);
    ShapeData shape;
    DeviceShape onDevice;
    ASSERT_TRUE(upload(images, shape, onDevice).ok());
    EXPECT_EQ(info_, QString());
    ASSERT_EQ(onDevice.textures.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(onDevice.textures[i] != nullptr, cases[i].loaded) << cases[i].name.toStdString();
        // Refused names stay named, like missing ones.
        EXPECT_EQ(shape.textureTable[i].name, cases[i].name);
    }
}

TEST_F(TextureFiles, MissingUnreadableAndDamagedTexturesReportWhatTheyAre)
{
    const QByteArray good = square(16);
    QByteArray stream = compressedSimFile(good, sizeField(qint32(good.size())));
    stream.chop(stream.size() / 3);
    QByteArray rowsCut = plainSimFile(good);
    rowsCut.chop(good.size() / 4);
    const QString rowsCutReport = QStringLiteral("row 10 lies outside the file");
    const struct {
        const char* what;
        QByteArray bytes; // empty: no file
        QString info;     // the report of a file that cannot be read; the load goes on
        QString failure;  // the report that ends the load
    } cases[] = {
        {"missing", {}, {}, {}},
        {"shorter than a header", QByteArray("SIMISA@@@@"), QStringLiteral("Error 62 Input past end of file: b.ace"),
         {}},
        {"a stream cut short", stream, {}, {}},
        {"rows cut short", rowsCut, {},
         deviceError(d3d::D3DXERR_INVALIDDATA).info() + QStringLiteral(" Texture b.ace: ") + rowsCutReport},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put(QStringLiteral("shape/a.ace"), plainSimFile(square(8)));
        QFile::remove(QStringLiteral("b.ace"));
        if (!c.bytes.isEmpty())
            put(QStringLiteral("shape/b.ace"), c.bytes);
        ShapeData shape;
        DeviceShape onDevice;
        const ShapeError error = upload({QStringLiteral("a.ace"), QStringLiteral("b.ace")}, shape, onDevice);
        EXPECT_EQ(error.ok() ? QString() : error.info(), c.failure);
        EXPECT_EQ(info_, c.info);
        // The texture before it is loaded; the broken one is not, and keeps its name.
        ASSERT_GE(onDevice.textures.size(), 1u);
        EXPECT_NE(onDevice.textures[0], nullptr);
        EXPECT_TRUE(onDevice.textures.size() < 2 || onDevice.textures[1] == nullptr);
        EXPECT_EQ(shape.textureTable[1].name, QStringLiteral("b.ace"));
        // An image that its data does not hold ends the load there: nothing after the textures is kept.
        EXPECT_EQ(shape.numLODs(), c.failure.isEmpty() ? 1 : 0);
    }
}

// Names that lead to one file, by links or by letter case, share one texture; a copy of the file has
// its own.
TEST_F(TextureFiles, NamesOfOneFileShareItsTexture)
{
    put(QStringLiteral("shape/a.ace"), plainSimFile(square(8)));
    put(QStringLiteral("shape/copy.ace"), plainSimFile(square(8)));
    QDir root(dir_.path());
    const QString first = root.filePath(QStringLiteral("shape/a.ace"));
    ASSERT_EQ(::link(QFile::encodeName(first).constData(),
                     QFile::encodeName(root.filePath(QStringLiteral("shape/hard.ace"))).constData()),
              0);
    ASSERT_EQ(::link(QFile::encodeName(first).constData(),
                     QFile::encodeName(root.filePath(QStringLiteral("textures/searched.ace"))).constData()),
              0);
    ASSERT_TRUE(QFile::link(first, root.filePath(QStringLiteral("shape/soft.ace"))));
    ShapeData shape;
    DeviceShape onDevice;
    ASSERT_TRUE(upload({QStringLiteral("a.ace"), QStringLiteral("hard.ace"), QStringLiteral("searched.ace"),
                        QStringLiteral("SOFT.ace"), QStringLiteral("copy.ace")},
                       shape, onDevice)
                    .ok());
    EXPECT_EQ(log_->matching(QStringLiteral("CreateTexture")).size(), 2);
    ASSERT_NE(onDevice.textures[0], nullptr);
    for (size_t slot : {1, 2, 3}) {
        EXPECT_EQ(onDevice.textures[slot], onDevice.textures[0]) << slot;
        EXPECT_EQ(shape.textureTable[slot].width, 8) << slot;
        EXPECT_EQ(shape.textureTable[slot].description, QStringLiteral("RGB 24bit solid")) << slot;
    }
    EXPECT_NE(onDevice.textures[4], nullptr);
    EXPECT_NE(onDevice.textures[4], onDevice.textures[0]);
}

// The shape's textures stay within what its load may cost beside its geometry: a texture that would
// go beyond is described but left out, later ones that fit still load, and a texture shared with an
// earlier name costs nothing; once no time is left, files are no longer read (nor described). info
// names the first texture left out, whatever later files report.
TEST_F(TextureFiles, TexturesBeyondTheShapesCostAreLeftOutAndTheFirstNamed)
{
    // A 512 × 512 texture keeps 1.4 MB in six levels and passes 2 MB more (its picture and its
    // first level) while it is made; 1024 × 1024 four times that.
    put(QStringLiteral("shape/a.ace"), plainSimFile(square(512)));
    put(QStringLiteral("shape/big.ace"), plainSimFile(square(1024)));
    put(QStringLiteral("shape/c.ace"), plainSimFile(square(512)));
    put(QStringLiteral("shape/d.ace"), plainSimFile(square(512)));
    put(QStringLiteral("shape/short.ace"), QByteArray("SIMISA@@@@"));
    const struct {
        const char* what;
        ShapeCost bound;
        QString beyond;
        std::vector<bool> loaded;
        std::vector<bool> described;
    } cases[] = {
        {"memory", {qint64(7) << 20, 60'000'000'000}, QStringLiteral("7 MB at the height of its load, 60 s"),
         {true, false, true, true, true, false}, {true, true, true, true, true, false}},
        // A 512 × 512 texture takes about 17 ms to read and make.
        {"time", {qint64(64) << 20, 20'000'000}, QStringLiteral("64 MB at the height of its load, 0.02 s"),
         {true, false, true, false, false, false}, {true, true, true, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log_->clear();
        ShapeData shape;
        DeviceShape onDevice;
        ASSERT_TRUE(upload({QStringLiteral("a.ace"), QStringLiteral("big.ace"), QStringLiteral("A.ACE"),
                            QStringLiteral("c.ace"), QStringLiteral("d.ace"), QStringLiteral("short.ace")},
                           shape, onDevice, c.bound)
                        .ok());
        EXPECT_EQ(info_, QStringLiteral("Error 7 - Out of memory: the shape's textures would cost more than one "
                                        "shape may (%1 to load and draw); this texture and any others that do not "
                                        "fit are left out: big.ace")
                             .arg(c.beyond));
        ASSERT_EQ(onDevice.textures.size(), c.loaded.size());
        for (size_t slot = 0; slot < c.loaded.size(); ++slot) {
            EXPECT_EQ(onDevice.textures[slot] != nullptr, c.loaded[slot]) << slot;
            EXPECT_EQ(!shape.textureTable[slot].description.isEmpty(), c.described[slot]) << slot;
        }
        EXPECT_EQ(log_->matching(QStringLiteral("CreateTexture")).size(),
                  std::count(c.loaded.begin(), c.loaded.end(), true) - 1);
        EXPECT_EQ(shape.textureTable[1].width, 1024);
        // The shape itself loads whole.
        EXPECT_EQ(shape.numLODs(), 1);
    }
}

// Each folder a load's names lead through is listed once and each name looked up in what the
// listings show: however deep its folders, a missing name costs no call to the system, and a file
// that is there one open (and at most one question before it).
TEST_F(TextureFiles, NamesCostALookupInTheFoldersListedOnceAndAFileOneOpen)
{
    constexpr int kDepth = 30;
    constexpr int kNames = 40; // every other one there
    QString chain = QStringLiteral("shape");
    QString folders;
    for (int d = 0; d < kDepth; ++d) {
        chain += QStringLiteral("/a");
        folders += QStringLiteral("A\\");
    }
    ASSERT_TRUE(QDir(dir_.path()).mkpath(chain));
    std::vector<QString> images;
    for (int i = 0; i < kNames; ++i) {
        images.push_back(folders + QStringLiteral("T%1.ACE").arg(i));
        if (i % 2 == 0)
            put(chain + QStringLiteral("/t%1.ace").arg(i), plainSimFile(square(8)));
    }
    ShapeData shape;
    DeviceShape onDevice;
    PathCallCounts counts;
    {
        const PathCalls calls;
        ASSERT_TRUE(upload(images, shape, onDevice).ok());
        counts = calls.counts();
    }
    for (int i = 0; i < kNames; ++i)
        EXPECT_EQ(onDevice.textures[size_t(i)] != nullptr, i % 2 == 0) << i;
    // The shape's folder and the chain below it; "..", and the textures folder in it.
    EXPECT_LE(counts.listings, kDepth + 3);
    EXPECT_EQ(counts.opens, kNames / 2);
    EXPECT_LE(counts.queries, kNames / 2);
}

// Every name the shape makes the load look up is spent on its cost, found or not: a texture named
// after many missing ones needs more of the shape's time than alone.
TEST_F(TextureFiles, EveryNameLookedUpIsSpentFoundOrNot)
{
    put(QStringLiteral("shape/a.ace"), plainSimFile(square(8)));
    std::vector<QString> afterMissing;
    for (int i = 0; i < 1000; ++i)
        afterMissing.push_back(QStringLiteral("missing%1.ace").arg(i));
    afterMissing.push_back(QStringLiteral("a.ace"));
    EXPECT_GT(leastTimeForTheLast(afterMissing), leastTimeForTheLast({QStringLiteral("a.ace")}));
}

// A shape opens at most kMaxShapeTextureFiles texture files: the textures of the files beyond are
// left out and the first named, while names of files already opened still share their textures.
TEST_F(TextureFiles, TextureFilesBeyondWhatAShapeMayOpenAreLeftOutAndTheFirstNamed)
{
    std::vector<QString> images;
    for (int i = 0; i < kMaxShapeTextureFiles + 2; ++i) {
        images.push_back(QStringLiteral("t%1.ace").arg(i));
        put(QStringLiteral("shape/t%1.ace").arg(i), plainSimFile(square(8)));
    }
    images.push_back(QStringLiteral("T0.ACE"));
    ShapeData shape;
    DeviceShape onDevice;
    ASSERT_TRUE(upload(images, shape, onDevice).ok());
    EXPECT_EQ(info_, QStringLiteral("Error 7 - Out of memory: the shape's textures are more files than one shape "
                                    "may open (1024); this texture and the files after it are left out: t1024.ace"));
    EXPECT_EQ(log_->matching(QStringLiteral("CreateTexture")).size(), kMaxShapeTextureFiles);
    EXPECT_NE(onDevice.textures[kMaxShapeTextureFiles - 1], nullptr);
    for (size_t slot : {size_t(kMaxShapeTextureFiles), size_t(kMaxShapeTextureFiles) + 1}) {
        EXPECT_EQ(onDevice.textures[slot], nullptr) << slot;
        EXPECT_EQ(shape.textureTable[slot].description, QString()) << slot;
    }
    EXPECT_EQ(onDevice.textures.back(), onDevice.textures[0]);
}

// The picture of a huge image takes four bytes a pixel: the size is compared with the device's
// largest texture before a pixel is decoded or the device asked.
TEST_F(TextureFiles, ImagesLargerThanTheDeviceTakesAreRefusedBeforeDecoding)
{
    put(QStringLiteral("shape/a.ace"), plainSimFile(square(8)));
    const QByteArray huge = aceDxt1(2048, 2048, 3, QByteArray(2048 * 2048 / 2, '\0'));
    put(QStringLiteral("shape/b.ace"), compressedSimFile(huge, sizeField(qint32(huge.size()))));
    caps_.MaxTextureWidth = caps_.MaxTextureHeight = 1024;
    ShapeData shape;
    DeviceShape onDevice;
    const ShapeError error = upload({QStringLiteral("a.ace"), QStringLiteral("b.ace")}, shape, onDevice);
    EXPECT_EQ(error.info(), deviceError(d3d::D3DERR_INVALIDCALL).info() +
                                QStringLiteral(" Texture b.ace: a texture of 2048 × 2048 pixels is larger than the "
                                               "device's largest (1024 × 1024)"));
    EXPECT_EQ(log_->matching(QStringLiteral("CreateTexture")).size(), 1);
    // Described before it was refused, as the device's own refusal leaves it.
    EXPECT_EQ(shape.textureTable[1].width, 2048);
    EXPECT_EQ(shape.textureTable[1].description, QStringLiteral("DXT 16bit solid"));
}

} // namespace
