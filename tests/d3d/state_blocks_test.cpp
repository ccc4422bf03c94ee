// State blocks: what they record, how they replay, and what they let go of.

#include "recording_device_fixture.h"

#include <vector>

namespace {

using namespace d3d;
using d3dtest::RecordingDevice;

TEST_F(RecordingDevice, StateBlockRecordsOnlyTheCallsBetweenBeginAndEndAndReplaysThem)
{
    Direct3DTexture8Ptr texture;
    ASSERT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    device->SetRenderState(D3DRS_FOGENABLE, TRUE); // before: not part of the block

    ASSERT_EQ(device->BeginStateBlock(), D3D_OK);
    device->SetRenderState(D3DRS_ALPHAREF, 10);
    device->SetRenderState(D3DRS_ALPHAREF, 24); // the later value wins on replay
    device->SetTexture(0, texture);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    DWORD token = 0;
    ASSERT_EQ(device->EndStateBlock(&token), D3D_OK);
    EXPECT_NE(token, 0u);
    // Recording applied nothing.
    EXPECT_EQ(renderState(D3DRS_ALPHAREF), 0u);
    Direct3DTexture8Ptr bound;
    device->GetTexture(0, &bound);
    EXPECT_FALSE(bound);

    device->SetRenderState(D3DRS_FOGENABLE, FALSE);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    ASSERT_EQ(device->ApplyStateBlock(token), D3D_OK);
    EXPECT_EQ(renderState(D3DRS_ALPHAREF), 24u);
    device->GetTexture(0, &bound);
    EXPECT_EQ(bound, texture);
    DWORD op = 0;
    device->GetTextureStageState(0, D3DTSS_COLOROP, &op);
    EXPECT_EQ(op, DWORD(D3DTOP_SELECTARG2));
    // What the block did not record stays as it was.
    EXPECT_EQ(renderState(D3DRS_FOGENABLE), DWORD(FALSE));
    EXPECT_EQ(renderState(D3DRS_LIGHTING), DWORD(FALSE));

    ASSERT_EQ(device->DeleteStateBlock(token), D3D_OK);
    EXPECT_EQ(device->ApplyStateBlock(token), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DeleteStateBlock(token), D3DERR_INVALIDCALL);
}

TEST_F(RecordingDevice, StateBlockCallsAreCheckedAndNestingIsRefused)
{
    ASSERT_EQ(device->BeginStateBlock(), D3D_OK);
    EXPECT_EQ(device->BeginStateBlock(), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->LastRefusal(), Refusal::RecordingStateBlock);
    EXPECT_EQ(device->SetVertexShader(0x9999), D3DERR_INVALIDCALL); // refused, not recorded
    EXPECT_EQ(device->LastRefusal(), Refusal::VertexFormat);
    DWORD token = 0;
    ASSERT_EQ(device->EndStateBlock(&token), D3D_OK);
    EXPECT_EQ(device->EndStateBlock(&token), D3DERR_INVALIDCALL);
    DWORD fvf = 1;
    device->SetVertexShader(D3DFVF_XYZ);
    ASSERT_EQ(device->ApplyStateBlock(token), D3D_OK); // empty: changes nothing
    device->GetVertexShader(&fvf);
    EXPECT_EQ(fvf, DWORD(D3DFVF_XYZ));
}

// Every kind of Set call a block can hold comes back with its values; a removed block lets go of
// the resources its calls held, its token may name a later block, and removing many blocks leaves
// the others whole.
TEST_F(RecordingDevice, StateBlocksReplayEveryKindOfCallAndLetGoOfRemovedOnes)
{
    Direct3DTexture8Ptr texture;
    Direct3DVertexBuffer8Ptr vb;
    Direct3DIndexBuffer8Ptr ib;
    ASSERT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    ASSERT_EQ(device->CreateVertexBuffer(64, 0, D3DFVF_XYZ, D3DPOOL_MANAGED, &vb), D3D_OK);
    ASSERT_EQ(device->CreateIndexBuffer(12, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib), D3D_OK);
    D3DMATRIX world{};
    world._11 = world._22 = world._33 = world._44 = 2;
    world._41 = 7;
    D3DVIEWPORT8 viewport;
    viewport.X = 4;
    viewport.Width = 8;
    viewport.Height = 8;
    D3DMATERIAL8 material;
    material.Power = 12;
    D3DLIGHT8 light;
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Range = 3;

    ASSERT_EQ(device->BeginStateBlock(), D3D_OK);
    device->SetTransform(D3DTS_WORLD, &world);
    device->SetViewport(&viewport);
    device->SetMaterial(&material);
    device->SetLight(3, &light);
    device->LightEnable(3, TRUE);
    device->SetRenderState(D3DRS_AMBIENT, 0x80402010);
    device->SetTexture(1, texture);
    device->SetTextureStageState(1, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
    device->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    device->SetStreamSource(0, vb, 16);
    device->SetIndices(ib, 2);
    DWORD token = 0;
    ASSERT_EQ(device->EndStateBlock(&token), D3D_OK);
    const int held = log->liveResources;
    texture.reset();
    vb.reset();
    ib.reset();
    EXPECT_EQ(log->liveResources, held); // the block holds them

    ASSERT_EQ(device->ApplyStateBlock(token), D3D_OK);
    D3DMATRIX gotWorld;
    device->GetTransform(D3DTS_WORLD, &gotWorld);
    EXPECT_EQ(gotWorld._41, 7.0f);
    D3DVIEWPORT8 gotViewport;
    device->GetViewport(&gotViewport);
    EXPECT_EQ(gotViewport.X, 4u);
    D3DMATERIAL8 gotMaterial;
    device->GetMaterial(&gotMaterial);
    EXPECT_EQ(gotMaterial.Power, 12.0f);
    D3DLIGHT8 gotLight;
    device->GetLight(3, &gotLight);
    EXPECT_EQ(gotLight.Range, 3.0f);
    BOOL enabled = FALSE;
    device->GetLightEnable(3, &enabled);
    EXPECT_EQ(enabled, TRUE);
    EXPECT_EQ(renderState(D3DRS_AMBIENT), 0x80402010u);
    Direct3DTexture8Ptr bound;
    device->GetTexture(1, &bound);
    EXPECT_TRUE(bound);
    DWORD value = 0;
    device->GetTextureStageState(1, D3DTSS_MIPFILTER, &value);
    EXPECT_EQ(value, DWORD(D3DTEXF_LINEAR));
    device->GetVertexShader(&value);
    EXPECT_EQ(value, DWORD(D3DFVF_XYZ | D3DFVF_DIFFUSE));
    // The stream and the indices came back: a draw from them passes its checks.
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 2), D3D_OK);
    device->EndScene();

    // Removed, the block lets the resources go (the device still binds the texture and buffers).
    bound.reset();
    device->SetTexture(1, nullptr);
    device->SetStreamSource(0, nullptr, 0);
    device->SetIndices(nullptr, 0);
    ASSERT_EQ(device->DeleteStateBlock(token), D3D_OK);
    EXPECT_EQ(log->liveResources, held - 3);
    EXPECT_EQ(device->ApplyStateBlock(token), D3DERR_INVALIDCALL);
    device->BeginStateBlock();
    device->SetRenderState(D3DRS_FOGENABLE, TRUE);
    DWORD reused = 0;
    device->EndStateBlock(&reused);
    EXPECT_EQ(reused, token);

    // Thousands of blocks, two in three removed: the rest replay their own values.
    std::vector<DWORD> tokens;
    for (DWORD i = 0; i < 3000; ++i) {
        device->BeginStateBlock();
        device->SetRenderState(D3DRS_ALPHAREF, i);
        device->SetRenderState(D3DRS_FOGCOLOR, i * 3);
        device->SetTransform(D3DTS_VIEW, &world);
        DWORD t = 0;
        device->EndStateBlock(&t);
        tokens.push_back(t);
    }
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (i % 3 != 0)
            ASSERT_EQ(device->DeleteStateBlock(tokens[i]), D3D_OK);
    for (std::size_t i = 0; i < tokens.size(); i += 3) {
        ASSERT_EQ(device->ApplyStateBlock(tokens[i]), D3D_OK);
        ASSERT_EQ(renderState(D3DRS_ALPHAREF), DWORD(i));
        ASSERT_EQ(renderState(D3DRS_FOGCOLOR), DWORD(i * 3));
    }
    ASSERT_EQ(device->ApplyStateBlock(reused), D3D_OK);
    EXPECT_EQ(renderState(D3DRS_FOGENABLE), DWORD(TRUE));
}

TEST_F(RecordingDevice, AppliedBlockReachesTheBackendAtTheNextDraw)
{
    const float triangle[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    device->SetVertexShader(D3DFVF_XYZ);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, 12), D3D_OK);
    device->BeginStateBlock();
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    DWORD token = 0;
    device->EndStateBlock(&token);
    log->clear();
    device->ApplyStateBlock(token);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, 12), D3D_OK);
    device->EndScene();
    EXPECT_EQ(log->lines(), QStringList({"SetRenderState 7 0", "Draw 4 0 1 fvf=2"}));
}

} // namespace
