// The shape model's members over a recording device: the load sequence and its reports, the
// current folder, texture slots, state-block bookkeeping and calls by name.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

#include "platform/component/component_error.h"
#include "support/d3d/recording_device.h"
#include "support/test_data.h"
#include "viewport/orbicam_module.h"
#include "viewport/model/sf_model.h"
#include "viewport/model/shape_cost.h"
#include "viewport/shape/sim_file.h"
#include "viewport_files/ace_fixture.h"
#include "viewport_files/shape_fixture.h"
#include "viewport_model/model_fixture_shape.h"
#include "viewport_model/model_test_device.h"

namespace orbicam {
namespace {

using namespace d3d;
namespace pc = platform::component;

// Each test may move the current folder (loading does); put it back.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    void TearDown() override { QDir::setCurrent(saved_); }

    Ref<sfModel> loadedModel(const QString& path, std::shared_ptr<RecordingLog>* log = nullptr)
    {
        Ref<sfModel> model = platform::component::make<sfModel>();
        model->d3dd(test::recordingDevice(log));
        model->fileName(path);
        return model;
    }
    QString fixture(const QString& name = QStringLiteral("tiny.s"))
    {
        return test::writeFile(dir_.path(), name, test::textShapeFile(test::fixtureShapeText()));
    }
    std::vector<DWORD> stateBlocks(const sfModel& model)
    {
        std::vector<DWORD> blocks;
        for (const DeviceLevel& level : model.onDevice().levels)
            for (const DeviceSubObject& subObject : level.subObjects)
                for (const DeviceTrilist& trilist : subObject.trilists)
                    blocks.push_back(trilist.stateBlock);
        return blocks;
    }

    QTemporaryDir dir_;
    QString saved_ = QDir::currentPath();
};

TEST_F(ModelTest, FreshModelHoldsNothingAndAnswersWithZeros)
{
    Ref<sfModel> model = platform::component::make<sfModel>();
    EXPECT_EQ(model->numLODs(), 0);
    EXPECT_EQ(model->nTextures(), 0);
    EXPECT_TRUE(model->loadAceFiles());
    EXPECT_FALSE(model->force16BitTexture());
    EXPECT_EQ(model->textureSearchPath(), QString());
    EXPECT_EQ(model->info(), QString());
    float x = 1, y = 1, z = 1, r = 1;
    model->getSphere(x, y, z, r);
    EXPECT_EQ(x + y + z + r, 0.0f);
    model->triggerAnim(QStringLiteral("WHEELS1"), 2.0f);
    EXPECT_EQ(model->lodRange(1), 0.0f);
    EXPECT_EQ(model->getTexture(0), nullptr);
    // Nothing to draw: no error even without a device.
    model->showModel(1, -1);
}

TEST_F(ModelTest, ClassIsCreatableThroughTheLibrarysFactory)
{
    const auto& classes = module().classes();
    const auto entry = std::find_if(classes.begin(), classes.end(),
                                    [](const pc::ClassInfo& c) { return c.clsid == kCLSID_sfModel; });
    ASSERT_NE(entry, classes.end());
    EXPECT_EQ(entry->progId, QStringLiteral("orbicam.sfModel"));

    void* out = nullptr;
    ASSERT_EQ(module().GetClassObject(kCLSID_sfModel, pc::kIID_IClassFactory, &out), pc::kOk);
    const auto factory = Ref<pc::ClassFactory>::adopt(static_cast<pc::ClassFactory*>(static_cast<pc::Object*>(out)));
    const long before = module().objectCount();
    {
        const Ref<_sfModel> model = pc::query<_sfModel>(Ref<pc::Object>::adopt(factory->CreateInstance(_sfModel::IID)));
        ASSERT_TRUE(model);
        EXPECT_TRUE(model->loadAceFiles());
        EXPECT_GT(module().objectCount(), before);
        EXPECT_TRUE(newSfModel());
    }
    EXPECT_EQ(module().objectCount(), before);
}

TEST_F(ModelTest, ReleasingTheModelDeletesItsBlocksThenItsResources)
{
    std::shared_ptr<RecordingLog> log;
    Direct3DDevice8Ptr device = test::recordingDevice(&log);
    const int before = log->liveResources;
    std::vector<DWORD> blocks;
    {
        Ref<sfModel> model = platform::component::make<sfModel>();
        model->d3dd(device);
        model->fileName(fixture());
        ASSERT_EQ(model->info(), QString());
        EXPECT_GT(log->liveResources, before);
        model->showModel();
        blocks = stateBlocks(*model);
    }
    for (DWORD block : blocks)
        EXPECT_TRUE(FAILED(device->ApplyStateBlock(block)));
    // Only what the device itself still has bound remains.
    device->SetStreamSource(0, nullptr, 0);
    device->SetIndices(nullptr, 0);
    EXPECT_EQ(log->liveResources, before);
}

TEST_F(ModelTest, FileNameBeforeTheDeviceIsAnErrorToTheCaller)
{
    Ref<sfModel> model = platform::component::make<sfModel>();
    const QString path = fixture();
    try {
        model->fileName(path);
        FAIL() << "no error raised";
    } catch (const pc::ComponentError& e) {
        EXPECT_EQ(e.number(), pc::kErrObjectNotSet);
    }
    EXPECT_EQ(model->info(), QString());
    EXPECT_EQ(model->fileName(), path);
    EXPECT_EQ(model->numLODs(), 0);
}

TEST_F(ModelTest, TextShapeLoadsIntoTheFiguresItHolds)
{
    QDir(dir_.path()).mkdir(QStringLiteral("Shapes"));
    test::writeFile(dir_.filePath(QStringLiteral("Shapes")), QStringLiteral("Tiny.s"),
                    test::textShapeFile(test::fixtureShapeText()));
    // Names are found whatever their letter case, the folder's too.
    Ref<sfModel> model = loadedModel(dir_.filePath(QStringLiteral("shapes/TINY.S")));
    ASSERT_EQ(model->info(), QString());
    EXPECT_EQ(QDir::currentPath(), QDir(dir_.filePath(QStringLiteral("Shapes"))).canonicalPath());

    EXPECT_EQ(model->numLODs(), 1);
    EXPECT_EQ(model->lodRange(1), 100.0f);
    EXPECT_EQ(model->lodPolys(1), 2);
    EXPECT_EQ(model->lodPrims(1), 2);
    float x, y, z, r;
    model->getSphere(x, y, z, r);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(z, 2.0f);
    EXPECT_EQ(r, 3.0f);

    // The texture is missing: named, undescribed, not loaded.
    ASSERT_EQ(model->nTextures(), 1);
    QString name, fmt;
    qint32 width = -1, height = -1;
    bool loaded = true;
    model->getTexInfo(0, name, fmt, width, height, loaded);
    EXPECT_EQ(name, QStringLiteral("tex.ace"));
    EXPECT_EQ(fmt, QString());
    EXPECT_EQ(width, 0);
    EXPECT_FALSE(loaded);
    // Outside the table the outputs stay as passed.
    name = QStringLiteral("unchanged");
    width = 7;
    loaded = true;
    for (qint32 index : {1, -1, 99}) {
        model->getTexInfo(index, name, fmt, width, height, loaded);
        EXPECT_EQ(name, QStringLiteral("unchanged"));
        EXPECT_EQ(width, 7);
        EXPECT_TRUE(loaded);
    }

    // The door node (label in mixed case) keeps its static matrix; the box counts node 1's x move of 5
    // but not node 0 under it.
    EXPECT_TRUE(model->shape().animNodes.at(1).notTimeAnimated);
    for (float time : {0.0f, 0.5f, 1.0f})
        EXPECT_EQ(model->nodeMatrix(1, time).m[3][0], 5.0f);
    float box[6];
    model->getBoundingBox(box[0], box[1], box[2], box[3], box[4], box[5]);
    EXPECT_EQ(std::vector<float>(box, box + 6), (std::vector<float>{0, 0, 0, 6, 1, 0}));
}

TEST_F(ModelTest, FailedLoadsReportInInfo)
{
    const QString invalid = test::writeFile(dir_.path(), QStringLiteral("ten.s"),
                                            test::textShapeFile(test::fixtureShapeText(), QStringLiteral("@JINX0s1t______")));
    Ref<sfModel> model = loadedModel(invalid);
    EXPECT_EQ(model->info(), QStringLiteral("Error - Invalid S File Format"));
    EXPECT_EQ(model->numLODs(), 0);
    // The file could be read: its folder is current.
    EXPECT_EQ(QDir::currentPath(), QDir(dir_.path()).canonicalPath());

    QDir::setCurrent(saved_);
    model->fileName(dir_.filePath(QStringLiteral("absent.s")));
    EXPECT_TRUE(model->info().startsWith(QStringLiteral("Error 53 "))) << model->info().toStdString();
    EXPECT_EQ(QDir::currentPath(), saved_);

    // A second load replaces the first one's data.
    model->fileName(fixture());
    EXPECT_EQ(model->info(), QString());
    model->fileName(invalid);
    EXPECT_EQ(model->numLODs(), 0);
    EXPECT_EQ(model->nTextures(), 0);
}

// Real text shapes have a stray ")" or a comment after the shape's own ")": the shape loads.
TEST_F(ModelTest, TextAfterTheShapeIsNotRead)
{
    std::shared_ptr<RecordingLog> log;
    const QString path = test::writeFile(dir_.path(), QStringLiteral("trailing.s"),
                                         test::textShapeFile(test::fixtureShapeText() +
                                                             QStringLiteral("\r\n)\r\ncomment ( exported by hand )\r\n")));
    Ref<sfModel> model = loadedModel(path, &log);
    EXPECT_EQ(model->info(), QString());
    EXPECT_EQ(model->numLODs(), 1);
    log->clear();
    EXPECT_TRUE(model->defaultRender());
    EXPECT_EQ(log->matching(QStringLiteral("DrawIndexed")).size(), 2);
}

// A texture that cannot be read is named in info and the shape loads; one whose data is damaged ends
// the load there, as the device's refusal of a texture does.
TEST_F(ModelTest, BrokenTexturesAreNamedInInfo)
{
    const QString shape = fixture();
    const QByteArray notAnAce = QByteArray("SIMISA@@@@@@@@@@") + QByteArray(40, 'x');
    const struct {
        const char* what;
        QByteArray tex;
        QString info;
        qint32 levels;
    } cases[] = {
        {"cut before its data", QByteArray("SIMISA@@"), QStringLiteral("Error 62 Input past end of file: tex.ace"), 1},
        {"damaged", notAnAce,
         QStringLiteral("Error 2905 - The data is invalid. Texture tex.ace: the channel table lies outside the file"), 0},
    };
    for (const auto& c : cases) {
        test::writeFile(dir_.path(), QStringLiteral("tex.ace"), c.tex);
        Ref<sfModel> model = loadedModel(shape);
        EXPECT_EQ(model->info(), c.info) << c.what;
        EXPECT_EQ(model->numLODs(), c.levels) << c.what;
        EXPECT_EQ(model->nTextures(), 1) << c.what;
        QDir::setCurrent(saved_);
    }
}

// A texture whose compressed stream zlib refuses is left out without a report: the shape loads and
// draws with its other textures, as a host that judges by info shows it.
TEST_F(ModelTest, TextureThatCannotBeInflatedIsLeftOutSilently)
{
    const QByteArray image = viewport_files::acePlanes(
        0, 8, 8, 3, std::vector<QByteArray>(8, viewport_files::aceRow(8, 1, 2, 3)));
    const QByteArray good = viewport_files::compressedSimFile(image, viewport_files::sizeField(qint32(image.size())));
    QByteArray cut = good;
    cut.chop(good.size() / 3);
    QByteArray flipped = good;
    flipped[20] = char(flipped[20] ^ 0x5a);
    const struct {
        const char* what;
        QByteArray damaged;
    } cases[] = {{"cut short", cut}, {"bytes changed", flipped}};
    // Image a.ace is slot 0, which the one primitive state draws with; b.ace is slot 1.
    const QString shape = test::writeFile(dir_.path(), QStringLiteral("two.s"),
                                          viewport_files::plainSimFile(viewport_files::buildShapeData({})));
    test::writeFile(dir_.path(), QStringLiteral("a.ace"), good);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::writeFile(dir_.path(), QStringLiteral("b.ace"), c.damaged);
        std::shared_ptr<RecordingLog> log;
        Ref<sfModel> model = loadedModel(shape, &log);
        EXPECT_EQ(model->info(), QString());
        EXPECT_EQ(model->numLODs(), 1);
        ASSERT_EQ(model->nTextures(), 2);
        ASSERT_NE(model->getTexture(0), nullptr);
        EXPECT_EQ(model->getTexture(1), nullptr);
        const QStringList created = log->matching(QStringLiteral("CreateTexture"));
        ASSERT_EQ(created.size(), 1);
        const QString goodTexture = created.first().section(QLatin1Char(' '), 1, 1);
        log->clear();
        EXPECT_TRUE(model->defaultRender());
        EXPECT_EQ(log->matching(QStringLiteral("SetTexture 0 ")), QStringList{QStringLiteral("SetTexture 0 ") + goodTexture});
        EXPECT_FALSE(log->matching(QStringLiteral("DrawIndexed")).isEmpty());
        QDir::setCurrent(saved_);
    }
}

// Damaged and hostile files end with a report in info, never a crash or hang.
TEST_F(ModelTest, HostileFilesEndWithAReport)
{
    const QString body = test::fixtureShapeText();
    QByteArray binaryGarbage("SIMISA@@@@@@@@@@JINX0s1b______\r\n");
    binaryGarbage.append(QByteArray::fromHex("47000000ffffff7f00460000000a000000"));
    QByteArray deepText;
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"text cut short", test::textShapeFile(body.left(body.size() / 2))},
        {"unbalanced brackets", test::textShapeFile(QStringLiteral("shape ( shape_header ( 0 0 ) ) ) )"))},
        {"a value that is no number", test::textShapeFile(QString(body).replace(QStringLiteral("vertex_idxs ( 3 0 1 2 )"),
                                                                                QStringLiteral("vertex_idxs ( 3 0 one 2 )")))},
        {"a count larger than what follows", test::textShapeFile(QString(body).replace(
                                                  QStringLiteral("points ( 3"), QStringLiteral("points ( 3000000")))},
        {"deep nesting", test::textShapeFile(QStringLiteral("shape ( ") + QStringLiteral("volumes ( ").repeated(100000))},
        {"binary tokens past the end", binaryGarbage},
        {"compressed data zlib rejects",
         QByteArray("SIMISA@F") + QByteArray::fromHex("10000000") + QByteArray("@@@@not a zlib stream at all")},
    };
    for (const Case& c : cases) {
        const QString path = test::writeFile(dir_.path(), QStringLiteral("hostile.s"), c.bytes);
        Ref<sfModel> model = loadedModel(path);
        EXPECT_TRUE(model->info().startsWith(QStringLiteral("Error"))) << c.what << ": " << model->info().toStdString();
        // What was read draws and measures without harm.
        model->showModel(1, 0.5f);
        float box[6];
        model->getBoundingBox(box[0], box[1], box[2], box[3], box[4], box[5]);
        QDir::setCurrent(saved_);
    }
}

// One shape's load costs no more than kShapeCostBound: a shape of one trilist more than the bound
// holds (each a buffer, a state block and a draw) is refused with a report and loaded as far as it
// fits, which draws. (A bound that holds a shape exactly loads it whole: ShapeUpload's tests.)
TEST_F(ModelTest, AShapeBeyondWhatOneShapeMayCostIsRefusedWithAReport)
{
    SubObject vertices;
    vertices.vertices.resize(viewport_files::FixtureSubObject().vertices.size());
    Trilist oneIndex;
    oneIndex.indexCount = 1;
    const qint64 fits = (kShapeCostBound.nanoseconds - vertexBufferCost(vertices).nanoseconds) /
                        trilistCost(oneIndex).nanoseconds;
    ASSERT_LT(vertexBufferCost(vertices).bytes + fits * trilistCost(oneIndex).bytes, kShapeCostBound.bytes);
    viewport_files::ShapeFixture fixture;
    fixture.images.clear();
    fixture.textures.clear();
    viewport_files::FixtureSubObject many;
    many.primitives.assign(size_t(fits + 1), viewport_files::FixturePrimitive{-1, {0}});
    many.primitives.insert(many.primitives.begin(), viewport_files::FixturePrimitive{0, {}});
    fixture.levels = {viewport_files::FixtureLevel{100, {-1, 0}, {many}}};
    const QString path = test::writeFile(dir_.path(), QStringLiteral("many.s"),
                                         viewport_files::plainSimFile(viewport_files::buildShapeData(fixture)));
    Ref<sfModel> model = platform::component::make<sfModel>();
    model->d3dd(CreateRecordingDevice(16, 16, false));
    model->fileName(path);
    EXPECT_EQ(model->info(), QStringLiteral("Error 7 - Out of memory: the shape's geometry would cost more than one "
                                            "shape may (384 MB at the height of its load, 2.5 s to load and draw); it "
                                            "is loaded as far as it fits"));
    // As the walk would have left it, stopped at the trilist that does not fit (which has no buffer).
    EXPECT_EQ(model->lodPrims(1), qint32(fits + 1));
    EXPECT_TRUE(model->defaultRender());
}

TEST_F(ModelTest, CompressedShapesUnfoldNoFurtherThanAShapeCan)
{
    // Zeros after a binary header: a few kilobytes that inflate to one byte more than a shape may.
    const QByteArray data = QByteArray("JINX0s1b______\r\n") + QByteArray(kMaxShapeInflatedSize, '\0');
    uLongf packedSize = compressBound(uLong(data.size()));
    QByteArray packed(qsizetype(packedSize), Qt::Uninitialized);
    ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                       reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size())),
              Z_OK);
    packed.truncate(qsizetype(packedSize));
    const qint32 size = qint32(data.size());
    const QByteArray file = QByteArray("SIMISA@F") + QByteArray(reinterpret_cast<const char*>(&size), 4) +
                            QByteArray("@@@@") + packed;
    const QString path = test::writeFile(dir_.path(), QStringLiteral("unfolding.s"), file);
    Ref<sfModel> model = loadedModel(path);
    EXPECT_EQ(model->info(), QStringLiteral("Error 7 File too large (its data inflates to more than 64 MB, beyond any "
                                            "real simulator file of its kind): ") + path);
    EXPECT_EQ(model->numLODs(), 0);
    QDir::setCurrent(saved_);
}

TEST_F(ModelTest, TextureSlotsAreSetReadAndShared)
{
    Ref<sfModel> model = loadedModel(fixture());
    ASSERT_EQ(model->info(), QString());
    Direct3DTexture8Ptr texture;
    ASSERT_EQ(model->d3dd()->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);

    model->setTexture(0, texture);
    EXPECT_EQ(model->getTexture(0), texture);
    QString name, fmt;
    qint32 width = 0, height = 0;
    bool loaded = false;
    model->getTexInfo(0, name, fmt, width, height, loaded);
    EXPECT_TRUE(loaded);
    // Outside the table nothing changes.
    model->setTexture(1, nullptr);
    model->setTexture(-1, nullptr);
    EXPECT_EQ(model->getTexture(0), texture);

    // A second model of the same file, without its own textures, takes the first one's.
    Ref<sfModel> copy = platform::component::make<sfModel>();
    copy->d3dd(model->d3dd());
    copy->loadAceFiles(false);
    copy->fileName(model->fileName());
    EXPECT_EQ(copy->getTexture(0), nullptr);
    copy->shareTextures(Ref<_sfModel>(model.get()));
    EXPECT_EQ(copy->getTexture(0), texture);
}

TEST_F(ModelTest, SetTextureDeletesTheBlocksAndResetStateForgetsThem)
{
    std::shared_ptr<RecordingLog> log;
    Ref<sfModel> model = loadedModel(fixture(), &log);
    ASSERT_EQ(model->info(), QString());
    Direct3DDevice8& device = *model->d3dd();

    model->showModel(1, -1);
    const std::vector<DWORD> first = stateBlocks(*model);
    ASSERT_EQ(first.size(), 2u);
    for (DWORD block : first)
        EXPECT_NE(block, 0u);
    model->showModel(1, -1);
    EXPECT_EQ(stateBlocks(*model), first);

    model->ResetState();
    EXPECT_EQ(stateBlocks(*model), (std::vector<DWORD>{0, 0}));
    EXPECT_EQ(device.ApplyStateBlock(first[0]), D3D_OK); // forgotten, not deleted
    model->showModel(1, -1);
    const std::vector<DWORD> second = stateBlocks(*model);
    EXPECT_NE(second[0], 0u);

    model->setTexture(0, nullptr);
    EXPECT_EQ(stateBlocks(*model), (std::vector<DWORD>{0, 0}));
    for (DWORD block : second)
        EXPECT_TRUE(FAILED(device.ApplyStateBlock(block)));
    model->showModel(1, -1);
    for (DWORD block : stateBlocks(*model))
        EXPECT_NE(block, 0u);
}

TEST_F(ModelTest, DefaultRenderDrawsAWholeFrameUnlessTheDeviceIsLost)
{
    std::shared_ptr<RecordingLog> log;
    std::shared_ptr<D3DTestHooks> hooks;
    Ref<sfModel> model = platform::component::make<sfModel>();
    model->d3dd(test::recordingDevice(&log, &hooks));
    model->fileName(fixture());
    ASSERT_EQ(model->info(), QString());

    log->clear();
    EXPECT_TRUE(model->defaultRender());
    EXPECT_FALSE(log->matching(QStringLiteral("Clear")).isEmpty());
    EXPECT_FALSE(log->matching(QStringLiteral("DrawIndexed")).isEmpty());
    EXPECT_FALSE(log->matching(QStringLiteral("ReadBackBuffer")).isEmpty()); // presenting reads the frame
    EXPECT_TRUE(log->matching(QStringLiteral("Clear")).first().contains(QStringLiteral("4030")))
        << log->matching(QStringLiteral("Clear")).first().toStdString();

    hooks->cooperativeLevel = D3DERR_DEVICELOST;
    log->clear();
    EXPECT_FALSE(model->defaultRender(1, 0));
    EXPECT_TRUE(log->matching(QStringLiteral("Clear")).isEmpty());
}

TEST_F(ModelTest, MembersAnswerByName)
{
    Ref<sfModel> model = platform::component::make<sfModel>();
    model->Invoke(QStringLiteral("D3DD"), pc::kCallPutRef, {QVariant::fromValue(test::recordingDevice())});
    model->Invoke(QStringLiteral("fileName"), pc::kCallPut, {fixture()});
    EXPECT_EQ(model->Invoke(QStringLiteral("info"), pc::kCallGet, {}).toString(), QString());
    EXPECT_EQ(model->Invoke(QStringLiteral("numlods"), pc::kCallGet, {}).toInt(), 1);
    EXPECT_EQ(model->Invoke(QStringLiteral("lodPrims"), pc::kCallMethod, {1}).toInt(), 2);
    EXPECT_EQ(model->Invoke(QStringLiteral("getSphere"), pc::kCallMethod, {}).toList(),
              (QVariantList{0.0f, 1.0f, 2.0f, 3.0f}));
    // Outside the table the outputs come back as passed.
    const QVariantList info = model->Invoke(QStringLiteral("getTexInfo"), pc::kCallMethod,
                                            {5, QStringLiteral("d"), QStringLiteral("f"), 1, 2, true})
                                  .toList();
    EXPECT_EQ(info, (QVariantList{QStringLiteral("d"), QStringLiteral("f"), 1, 2, true}));
    const QVariantList box = model->Invoke(QStringLiteral("getBoundingBox"), pc::kCallMethod, {0, 0, 0, 0, 0, 0, 5}).toList();
    EXPECT_EQ(box.value(0).toFloat(), 9999.0f);
    try {
        model->Invoke(QStringLiteral("noSuchMember"), pc::kCallMethod, {});
        FAIL() << "no error raised";
    } catch (const pc::ComponentError& e) {
        EXPECT_EQ(e.number(), pc::kErrNoSuchMember);
    }
}

TEST_F(ModelTest, RealShapeMakesItsFolderCurrentAndFindsItsTextures)
{
    SKIP_WITHOUT_SHARED_TESTDATA(QStringLiteral("msts/ATSF804/ATSF804.s"));
    Ref<sfModel> model = platform::component::make<sfModel>();
    model->d3dd(test::recordingDevice());
    model->textureSearchPath(QStringLiteral("..\\textures\\"));
    model->fileName(sharedTestData(QStringLiteral("msts/ATSF804/atsf804.S")));
    EXPECT_EQ(model->info(), QString());
    EXPECT_EQ(QDir::currentPath(), QDir(sharedTestData(QStringLiteral("msts/ATSF804"))).canonicalPath());
    for (qint32 i = 0; i < model->nTextures(); ++i)
        EXPECT_NE(model->getTexture(i), nullptr) << i;
}

} // namespace
} // namespace orbicam
