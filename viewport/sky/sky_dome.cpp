/*
 * Builds and draws a viewport's sky. build makes the dome's vertex and index buffers, both picture
 * textures and the sun's vertex buffer, then records a state block holding the dome's drawing
 * states. draw applies that block, draws the dome and, by day, the sun sprite over it. The colour
 * and sun setters keep the vertices in members and copy them to the device buffers whenever those
 * exist. Because the block holds the texture it was recorded with, any change of sky texture needs
 * build or loadSkyPicture, which record it again.
 */
#include "viewport/sky/sky_dome.h"

namespace orbicam {

using namespace d3d;

namespace {

constexpr DWORD kSkyFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr DWORD kSunFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr UINT kSkyBytes = sizeof(SkyVertices);
constexpr UINT kSkyIndexBytes = sizeof(SkyIndices);
constexpr UINT kSunBytes = sizeof(SunVertices);
static_assert(kSkyBytes == 624 && kSkyIndexBytes == 24 && kSunBytes == 112, "the device buffers' sizes");

// Bright enough to show the sun's picture unshaded whatever light falls on it.
D3DMATERIAL8 skyMaterial()
{
    D3DMATERIAL8 m;
    m.Diffuse = m.Ambient = m.Specular = {2.0f, 2.0f, 2.0f, 2.0f};
    m.Emissive = {30.0f, 30.0f, 30.0f, 10.0f};
    m.Power = 0.0f;
    return m;
}

// The first failure of a run of device calls.
struct FirstFailure {
    HRESULT hr = D3D_OK;
    void operator<<(HRESULT result)
    {
        // Only the first failure is kept; later calls still run, so one failed state change does
        // not stop the rest of the draw.
        if (SUCCEEDED(hr) && FAILED(result))
            hr = result;
    }
};

} // namespace

HRESULT SkyDome::build(const Direct3DDevice8Ptr& device, const QString& skyPicture, const QString& sunPicture,
                       float viewportHeight)
{
    setSunSize(viewportHeight);
    material_ = skyMaterial();
    vertices_ = buildSkyVertices();
    // Earlier resources are dropped first, so a failure below leaves none of them behind.
    skyVertexBuffer_.reset();
    skyIndexBuffer_.reset();
    sunVertexBuffer_.reset();
    skyTexture_.reset();
    sunTexture_.reset();

    HRESULT hr = device->CreateVertexBuffer(kSkyBytes, D3DUSAGE_WRITEONLY, kSkyFvf, D3DPOOL_MANAGED, &skyVertexBuffer_);
    if (SUCCEEDED(hr))
        hr = D3DVertexBuffer8SetData(skyVertexBuffer_, 0, kSkyBytes, 0, vertices_.data());
    if (FAILED(hr))
        return hr;
    const SkyIndices indices = buildSkyIndices();
    hr = device->CreateIndexBuffer(kSkyIndexBytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &skyIndexBuffer_);
    if (SUCCEEDED(hr))
        hr = D3DIndexBuffer8SetData(skyIndexBuffer_, 0, kSkyIndexBytes, 0, indices.data());
    if (FAILED(hr))
        return hr;

    // From here on a failure only leaves something out: the dome is drawn untextured, or the sun
    // not at all.
    skyPicture_.createTexture(device, skyPicture, &skyTexture_);
    sunPicture_.createTexture(device, sunPicture, &sunTexture_);
    // If this fails, updateSunQuad still builds sunQuad_ but has no buffer to copy it to.
    device->CreateVertexBuffer(kSunBytes, D3DUSAGE_WRITEONLY, kSunFvf, D3DPOOL_MANAGED, &sunVertexBuffer_);
    updateSunQuad();
    // Recorded last so the block holds the textures and buffers just made.
    recordStateBlock(device);
    return D3D_OK;
}

HRESULT SkyDome::loadSkyPicture(const Direct3DDevice8Ptr& device, const QString& path)
{
    Direct3DTexture8Ptr texture;
    // The texture is made into a local first, so a failure leaves skyTexture_ and the recorded
    // block as they were.
    const HRESULT hr = skyPicture_.createTexture(device, path, &texture);
    if (FAILED(hr))
        return hr;
    skyTexture_ = texture;
    return recordStateBlock(device);
}

HRESULT SkyDome::recordStateBlock(const Direct3DDevice8Ptr& device)
{
    // The old block is deleted before recording, so if recording fails, stateBlock_ stays 0 and
    // draw refuses to run.
    deleteStateBlock(device);
    HRESULT hr = device->BeginStateBlock();
    if (FAILED(hr))
        return hr;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    device->SetTransform(D3DTS_WORLD, &identity);
    device->SetTexture(0, skyTexture_);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    // The sky writes no depth, so whatever is drawn after it stays in front.
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    device->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
    device->SetVertexShader(kSkyFvf);
    device->SetRenderState(D3DRS_FOGENABLE, FALSE);
    device->SetStreamSource(0, skyVertexBuffer_, sizeof(SkyVertex));
    device->SetIndices(skyIndexBuffer_, 0);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    // The picture tinted by the vertices' colour.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    DWORD token = 0;
    hr = device->EndStateBlock(&token);
    if (FAILED(hr))
        return hr;
    stateBlock_ = token;
    return D3D_OK;
}

void SkyDome::deleteStateBlock(const Direct3DDevice8Ptr& device)
{
    if (stateBlock_ != 0 && device)
        device->DeleteStateBlock(stateBlock_);
    stateBlock_ = 0;
}

HRESULT SkyDome::draw(const Direct3DDevice8Ptr& device, int time, float viewportWidth, float viewportHeight,
                      const D3DMATERIAL8& defaultMaterial, int fogMode)
{
    if (stateBlock_ == 0)
        return D3DERR_INVALIDCALL;
    FirstFailure result;
    result << device->ApplyStateBlock(stateBlock_);
    if (FAILED(result.hr))
        return result.hr;
    // The dome's cap, then the band between the rings.
    result << device->DrawIndexedPrimitive(D3DPT_TRIANGLEFAN, 0, 24, 0, 10);
    result << device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 24);
    // The sprite is drawn only by day and only when it overlaps the viewport, at the corner last
    // set by setSun.
    if (isSunAboveHorizon(time)
        && sunSpriteOverlaps(sunPoint_.x, sunPoint_.y, sunSize_, viewportWidth, viewportHeight)) {
        result << device->SetTexture(0, sunTexture_);
        result << device->SetVertexShader(kSunFvf);
        result << device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        result << device->SetRenderState(D3DRS_ALPHAREF, 1);
        // The sun is drawn with the bright sky material, and defaultMaterial is set back after it
        // so later drawing is unaffected.
        result << device->SetMaterial(&material_);
        result << device->SetStreamSource(0, sunVertexBuffer_, sizeof(SunVertex));
        result << device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
        result << device->SetMaterial(&defaultMaterial);
    }
    // The block turned lighting, depth and fog off; lighting and depth are turned back on here for
    // the scene drawn next, and fog only when the mode uses it.
    result << device->SetRenderState(D3DRS_LIGHTING, TRUE);
    result << device->SetRenderState(D3DRS_ZENABLE, TRUE);
    if (fogMode > 0)
        result << device->SetRenderState(D3DRS_FOGENABLE, TRUE);
    return result.hr;
}

void SkyDome::setSkyColour(std::uint32_t colour)
{
    for (SkyVertex& v : vertices_)
        v.diffuse = colour;
    if (skyVertexBuffer_)
        D3DVertexBuffer8SetData(skyVertexBuffer_, 0, kSkyBytes, 0, vertices_.data());
}

void SkyDome::setSun(std::uint32_t colour, ScreenPoint topLeft)
{
    sunColour_ = colour;
    sunPoint_ = topLeft;
    updateSunQuad();
}

void SkyDome::setSunSize(float viewportHeight)
{
    // For example, a 600-pixel viewport gives a 200-pixel sprite.
    sunSize_ = viewportHeight / 3.0f;
}

void SkyDome::updateSunQuad()
{
    sunQuad_ = buildSunQuad(sunPoint_.x, sunPoint_.y, sunSize_, sunColour_);
    if (sunVertexBuffer_)
        D3DVertexBuffer8SetData(sunVertexBuffer_, 0, kSunBytes, 0, sunQuad_.data());
}

void SkyDome::applySunLight(const SunLight& light, const RowMatrix& viewProjection, float viewportWidth,
                            float viewportHeight)
{
    // At night the sun keeps the colour and place it set with.
    if (!light.night)
        setSun(light.skyColour, sunScreenPoint(light.direction, viewProjection, viewportWidth, viewportHeight));
    setSkyColour(light.skyColour);
}

} // namespace orbicam
