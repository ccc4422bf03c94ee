// Drawing a level on a recording device: the states each trilist's block sets, the order of the
// sub-objects, the node matrices, and the recording, replaying and release of the state blocks.
#include <gtest/gtest.h>

#include "viewport/model/model_animation.h"
#include "viewport/model/model_render.h"
#include "viewport_model/model_test_device.h"

namespace orbicam {
namespace {

using namespace d3d;
using test::TestTrilist;

D3DXMATRIX identity()
{
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    return m;
}

DWORD renderState(Direct3DDevice8& device, D3DRENDERSTATETYPE state)
{
    DWORD value = 0xdeadbeef;
    device.GetRenderState(state, &value);
    return value;
}

TEST(DrawLevel, SubObjectFlagsAndShaderSetTheAlphaAndColourStates)
{
    struct Case {
        const char* what;
        qint32 subObjectFlags;
        quint32 shader;
        qint32 alphaTestMode;
        DWORD alphaRef, blend, alphaTest, specular, colourOp;
    } cases[] = {
        {"alpha-tested, blended", 0x100, ShaderBlendA | ShaderTex | ShaderDiff, 1, 10, 1, 1, 1, D3DTOP_MODULATE},
        {"blended only", 0, ShaderBlendA | ShaderTex, 0, 160, 1, 0, 1, D3DTOP_SELECTARG1},
        {"alpha-tested sub-object, opaque shader", 0x100, ShaderTex, 0, 160, 0, 0, 1, D3DTOP_SELECTARG1},
        {"no specular, diffuse only, test from the state", 0x400, ShaderDiff, 1, 160, 0, 1, 0, D3DTOP_SELECTARG2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Direct3DDevice8Ptr device = test::recordingDevice();
        TestTrilist t;
        t.shaderFlags = c.shader;
        t.alphaTestMode = c.alphaTestMode;
        ShapeData shape = test::testShape({{c.subObjectFlags, {t}}});
        DeviceShape onDevice = test::upload(device, shape);
        drawLevel(*device, shape, onDevice, identity(), 1, -1);
        EXPECT_EQ(renderState(*device, D3DRS_ALPHAREF), c.alphaRef);
        EXPECT_EQ(renderState(*device, D3DRS_ALPHABLENDENABLE), c.blend);
        EXPECT_EQ(renderState(*device, D3DRS_ALPHATESTENABLE), c.alphaTest);
        EXPECT_EQ(renderState(*device, D3DRS_SPECULARENABLE), c.specular);
        DWORD op = 0;
        device->GetTextureStageState(0, D3DTSS_COLOROP, &op);
        EXPECT_EQ(op, c.colourOp);
    }
}

TEST(DrawLevel, MaterialComesFromTheVertexStatesPreset)
{
    for (qint32 preset : {-10, -7, -12}) {
        Direct3DDevice8Ptr device = test::recordingDevice();
        TestTrilist t;
        t.lightMaterial = preset;
        ShapeData shape = test::testShape({{0, {t}}});
        DeviceShape onDevice = test::upload(device, shape);
        drawLevel(*device, shape, onDevice, identity(), 1, -1);
        D3DMATERIAL8 m;
        device->GetMaterial(&m);
        const float specular = preset == -7 ? 1.0f : 0.0f;
        const float diffuse = preset == -12 ? 0.5f : 1.0f;
        EXPECT_EQ(m.Specular.r, specular) << preset;
        EXPECT_EQ(m.Diffuse.g, diffuse) << preset;
        EXPECT_EQ(m.Power, preset == -7 ? 25.0f : 1.0f) << preset;
    }
}

// The primitive counts of the indexed draws, in the order drawn.
std::vector<int> drawnTriangleCounts(const RecordingLog& log)
{
    std::vector<int> counts;
    for (const QString& line : log.lines())
        if (line.startsWith(QLatin1String("DrawIndexed")))
            counts.push_back(line.section(QLatin1Char(' '), 5, 5).toInt()); // type min count start primitives
    return counts;
}

TEST(DrawLevel, DrawsSubObjectZeroThenTheLastDownToOne)
{
    std::shared_ptr<RecordingLog> log;
    Direct3DDevice8Ptr device = test::recordingDevice(&log);
    std::vector<std::pair<qint32, std::vector<TestTrilist>>> subObjects;
    for (int s = 0; s < 4; ++s) {
        TestTrilist t;
        t.triangles = s + 1;
        subObjects.push_back({0, {t}});
    }
    ShapeData shape = test::testShape(subObjects);
    DeviceShape onDevice = test::upload(device, shape);

    log->clear();
    device->BeginScene();
    drawLevel(*device, shape, onDevice, identity(), 1, -1);
    device->EndScene();
    EXPECT_EQ(drawnTriangleCounts(*log), (std::vector<int>{1, 4, 3, 2}));

    // Levels are counted from 1: nothing below or above.
    for (qint32 lod : {0, 2, -1}) {
        log->clear();
        device->BeginScene();
        drawLevel(*device, shape, onDevice, identity(), lod, -1);
        device->EndScene();
        EXPECT_TRUE(drawnTriangleCounts(*log).empty()) << lod;
    }
}

TEST(DrawLevel, WorldTransformIsTheNodeWithItsAncestorsThenTheWorld)
{
    Direct3DDevice8Ptr device = test::recordingDevice();
    TestTrilist t;
    ShapeData shape = test::testShape({{0, {t}}});
    ShapeMatrix up, along;
    up.m[3][1] = 5;
    along.m[3][2] = 7;
    shape.matrices = {ShapeMatrix(), up, along};
    shape.levels[0].hierarchy = {-1, 0, 1};
    shape.vtxStates[0].matrixIndex = 2;
    // Node 2 slides in x over two frames.
    shape.frameCount = 2;
    shape.animNodes.resize(3);
    shape.animNodes[2].controllers = {{kLinearPosController, {{0, 0, 0, 7}, {2, 4, 0, 7}}}};
    DeviceShape onDevice = test::upload(device, shape);

    D3DXMATRIX world;
    D3DXMatrixTranslation(&world, 100, 0, 0);
    for (float time : {-1.0f, 0.5f}) {
        drawLevel(*device, shape, onDevice, world, 1, time);
        D3DMATRIX got;
        device->GetTransform(D3DTS_WORLD, &got);
        EXPECT_FLOAT_EQ(got.m[3][0], time < 0 ? 100 : 102) << time;
        EXPECT_FLOAT_EQ(got.m[3][1], 5) << time;
        EXPECT_FLOAT_EQ(got.m[3][2], 7) << time;
    }
}

TEST(DrawLevel, EmptyTextureSlotDrawsWithoutATexture)
{
    Direct3DDevice8Ptr device = test::recordingDevice();
    Direct3DTexture8Ptr texture;
    ASSERT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    TestTrilist textured, bare;
    bare.texture = 1;
    ShapeData shape = test::testShape({{0, {textured}}, {0, {bare}}});
    DeviceShape onDevice = test::upload(device, shape);
    onDevice.textures = {texture, nullptr};

    drawLevel(*device, shape, onDevice, identity(), 1, -1);
    // Sub-object 1 draws last: its empty slot leaves no texture behind.
    Direct3DTexture8Ptr bound = texture;
    device->GetTexture(0, &bound);
    EXPECT_EQ(bound, nullptr);
    // Drawing only the textured one binds its texture.
    shape.levels[0].subObjects.pop_back();
    onDevice.levels[0].subObjects.pop_back();
    forgetStateBlocks(onDevice);
    drawLevel(*device, shape, onDevice, identity(), 1, -1);
    device->GetTexture(0, &bound);
    EXPECT_EQ(bound, texture);
}

TEST(StateBlocks, RecordedOnceHoldingOnlyWhatChangedAndReplayedAfter)
{
    Direct3DDevice8Ptr device = test::recordingDevice();
    TestTrilist blended;
    blended.shaderFlags = ShaderBlendA | ShaderTex;
    blended.vtxState = 0;
    TestTrilist first = blended;
    first.vtxState = -1;
    ShapeData shape = test::testShape({{0x100, {first, blended}}});
    DeviceShape onDevice = test::upload(device, shape);
    std::vector<DeviceTrilist>& trilists = onDevice.levels[0].subObjects[0].trilists;

    drawLevel(*device, shape, onDevice, identity(), 1, -1);
    const DWORD block0 = trilists[0].stateBlock, block1 = trilists[1].stateBlock;
    ASSERT_NE(block0, 0u);
    ASSERT_NE(block1, 0u);
    EXPECT_NE(block0, block1);

    // The second trilist changed nothing, so its block sets nothing; the first sets the blend states.
    device->SetRenderState(D3DRS_ALPHAREF, 77);
    device->ApplyStateBlock(block1);
    EXPECT_EQ(renderState(*device, D3DRS_ALPHAREF), 77u);
    device->ApplyStateBlock(block0);
    EXPECT_EQ(renderState(*device, D3DRS_ALPHAREF), 10u);

    // Later frames replay the same blocks.
    drawLevel(*device, shape, onDevice, identity(), 1, -1);
    EXPECT_EQ(trilists[0].stateBlock, block0);
    EXPECT_EQ(trilists[1].stateBlock, block1);

    // After a device reset the handles are forgotten, not deleted, and recorded anew.
    forgetStateBlocks(onDevice);
    EXPECT_EQ(trilists[0].stateBlock, 0u);
    EXPECT_EQ(device->ApplyStateBlock(block0), D3D_OK);
    drawLevel(*device, shape, onDevice, identity(), 1, -1);
    const DWORD again = trilists[0].stateBlock;
    EXPECT_NE(again, 0u);
    EXPECT_NE(again, block0);

    // Releasing deletes them on the device.
    releaseStateBlocks(device.get(), onDevice);
    EXPECT_EQ(trilists[0].stateBlock, 0u);
    EXPECT_TRUE(FAILED(device->ApplyStateBlock(again)));
}

// Releasing and forgetting reach the blocks of every level and sub-object drawn since the last
// time, however many times the model was drawn and released before.
TEST(StateBlocks, ReleasingReachesEveryLevelAndSubObjectDrawn)
{
    Direct3DDevice8Ptr device = test::recordingDevice();
    ShapeData shape = test::testShape({{0, {TestTrilist(), TestTrilist()}}, {0, {TestTrilist()}}});
    shape.levels.push_back(shape.levels[0]);
    DeviceShape onDevice = test::upload(device, shape);
    const auto blocks = [&] {
        std::vector<DWORD> all;
        for (const DeviceLevel& level : onDevice.levels)
            for (const DeviceSubObject& subObject : level.subObjects)
                for (const DeviceTrilist& trilist : subObject.trilists)
                    all.push_back(trilist.stateBlock);
        return all;
    };
    const std::vector<DWORD> none(6, 0);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        drawLevel(*device, shape, onDevice, identity(), 1, -1);
        drawLevel(*device, shape, onDevice, identity(), 2, -1);
        drawLevel(*device, shape, onDevice, identity(), 2, -1);
        const std::vector<DWORD> drawn = blocks();
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 0u), 0);
        releaseStateBlocks(device.get(), onDevice);
        EXPECT_EQ(blocks(), none);
        for (DWORD block : drawn)
            EXPECT_TRUE(FAILED(device->ApplyStateBlock(block)));
    }

    drawLevel(*device, shape, onDevice, identity(), 2, -1);
    const std::vector<DWORD> drawn = blocks();
    forgetStateBlocks(onDevice);
    EXPECT_EQ(blocks(), none);
    EXPECT_EQ(device->ApplyStateBlock(drawn.back()), D3D_OK);
    // Forgotten blocks are not deleted by a later release.
    drawLevel(*device, shape, onDevice, identity(), 1, -1);
    releaseStateBlocks(device.get(), onDevice);
    EXPECT_EQ(device->ApplyStateBlock(drawn.back()), D3D_OK);
}

} // namespace
} // namespace orbicam
