#include "platform/d3d/gl_mapping.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#define GLM_FORCE_DEPTH_ZERO_TO_ONE
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace d3d::gl {

GLenum BlendFactor(DWORD d3dBlend)
{
    switch (d3dBlend) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_ONE: return GL_ONE;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
    default: return GL_ONE;
    }
}

GLenum CompareFunc(DWORD d3dCmp)
{
    switch (d3dCmp) {
    case D3DCMP_NEVER: return GL_NEVER;
    case D3DCMP_LESS: return GL_LESS;
    case D3DCMP_EQUAL: return GL_EQUAL;
    case D3DCMP_LESSEQUAL: return GL_LEQUAL;
    case D3DCMP_GREATER: return GL_GREATER;
    case D3DCMP_NOTEQUAL: return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
    default: return GL_ALWAYS;
    }
}

// Phong shading does not exist in either; Direct3D draws it as Gouraud.
GLenum ShadeModel(DWORD d3dShade) { return d3dShade == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH; }

GLenum PrimitiveMode(DWORD d3dPrimitive)
{
    switch (d3dPrimitive) {
    case D3DPT_POINTLIST: return GL_POINTS;
    case D3DPT_LINELIST: return GL_LINES;
    case D3DPT_LINESTRIP: return GL_LINE_STRIP;
    case D3DPT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
    default: return GL_TRIANGLES;
    }
}

// Direct3D names the winding that is culled, as it appears on the screen; GL names the winding
// that is kept, in window coordinates. The projection mirrors y (ProjectionForGl), so a triangle
// that is clockwise on the screen is counter-clockwise in GL's window: D3DCULL_CCW (cull what is
// counter-clockwise on the screen, the default) keeps GL_CCW.
Cull CullFor(DWORD d3dCull)
{
    switch (d3dCull) {
    case D3DCULL_CW: return {true, GL_CW};
    case D3DCULL_CCW: return {true, GL_CCW};
    default: return {false, GL_CCW};
    }
}

Rgba ColorToRgba(D3DCOLOR c)
{
    return {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, ((c >> 24) & 0xFF) / 255.0f};
}

Rgba ColorValue(const D3DCOLORVALUE& c) { return {c.r, c.g, c.b, c.a}; }

// Direct3D pixels are 32- or 16-bit words, least significant byte first: A8R8G8B8 is the bytes
// B, G, R, A. GL's "_REV" packed types take the first named component from the lowest bits, so
// BGRA with a _REV type reads the same words at their own precision.
namespace {
struct FormatRow {
    D3DFORMAT d3d;
    TextureFormat gl;
};
const FormatRow kTextureFormats[] = {
    {D3DFMT_A8R8G8B8, {true, GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, false, true}},
    {D3DFMT_X8R8G8B8, {true, GL_RGB8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV}},
    {D3DFMT_R5G6B5, {true, GL_RGB5, GL_RGB, GL_UNSIGNED_SHORT_5_6_5}},
    {D3DFMT_X1R5G5B5, {true, GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV}},
    {D3DFMT_A1R5G5B5, {true, GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, false, true}},
    {D3DFMT_A4R4G4B4, {true, GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, false, true}},
    // DXT1 blocks may hold transparent pixels (the three-colour form), so the RGBA variant.
    {D3DFMT_DXT1, {true, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0, true, true}},
};
} // namespace

TextureFormat TextureFormatOf(D3DFORMAT format)
{
    for (const FormatRow& row : kTextureFormats)
        if (row.d3d == format)
            return row.gl;
    return {};
}

std::vector<D3DFORMAT> TextureFormats(bool s3tc)
{
    std::vector<D3DFORMAT> formats;
    for (const FormatRow& row : kTextureFormats)
        if (!row.gl.compressed || s3tc)
            formats.push_back(row.d3d);
    return formats;
}

// Direct3D keeps filters per stage, GL per texture; the backend applies these to the texture
// bound to stage 0. Anisotropic filtering is linear filtering with more than one sample in GL.
Filters FiltersFor(DWORD minFilter, DWORD magFilter, DWORD mipFilter, DWORD maxAnisotropy, UINT levels)
{
    Filters f;
    const bool minPoint = minFilter == D3DTEXF_POINT || minFilter == D3DTEXF_NONE;
    if (levels <= 1 || mipFilter == D3DTEXF_NONE)
        f.minFilter = minPoint ? GL_NEAREST : GL_LINEAR;
    else if (mipFilter == D3DTEXF_POINT)
        f.minFilter = minPoint ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST;
    else
        f.minFilter = minPoint ? GL_NEAREST_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_LINEAR;
    f.magFilter = (magFilter == D3DTEXF_POINT || magFilter == D3DTEXF_NONE) ? GL_NEAREST : GL_LINEAR;
    if (minFilter == D3DTEXF_ANISOTROPIC || magFilter == D3DTEXF_ANISOTROPIC)
        f.anisotropy = static_cast<float>(std::max<DWORD>(1, maxAnisotropy));
    return f;
}

namespace {
// Stage 0's "current" is the diffuse colour, as nothing came before it.
GLint sourceOf(DWORD arg) { return (arg & 0xF) == D3DTA_TEXTURE ? GL_TEXTURE : GL_PRIMARY_COLOR; }

void opTo(DWORD op, DWORD arg1, DWORD arg2, GLint& mode, GLint& s0, GLint& s1)
{
    switch (op) {
    case D3DTOP_SELECTARG1: mode = GL_REPLACE; s0 = sourceOf(arg1); s1 = s0; break;
    case D3DTOP_SELECTARG2: mode = GL_REPLACE; s0 = sourceOf(arg2); s1 = s0; break;
    case D3DTOP_MODULATE: mode = GL_MODULATE; s0 = sourceOf(arg1); s1 = sourceOf(arg2); break;
    default: mode = GL_REPLACE; s0 = GL_PRIMARY_COLOR; s1 = s0; break; // disabled: the diffuse colour
    }
}
} // namespace

Combine CombineFor(DWORD colorOp, DWORD colorArg1, DWORD colorArg2, DWORD alphaOp, DWORD alphaArg1, DWORD alphaArg2)
{
    Combine c;
    opTo(colorOp, colorArg1, colorArg2, c.rgbMode, c.rgbSource0, c.rgbSource1);
    // A disabled colour operation disables the whole stage, alpha included.
    opTo(colorOp == D3DTOP_DISABLE ? DWORD(D3DTOP_DISABLE) : alphaOp, alphaArg1, alphaArg2, c.alphaMode,
         c.alphaSource0, c.alphaSource1);
    c.textureUsed = c.rgbSource0 == GL_TEXTURE || c.rgbSource1 == GL_TEXTURE || c.alphaSource0 == GL_TEXTURE ||
                    c.alphaSource1 == GL_TEXTURE;
    return c;
}

Fog FogFor(bool enabled, DWORD tableMode, float start, float end, float density, const D3DMATRIX& p)
{
    Fog f;
    if (!enabled || tableMode == D3DFOG_NONE || tableMode > D3DFOG_LINEAR)
        return f;
    f.enabled = true;
    f.mode = tableMode == D3DFOG_EXP ? GL_EXP : tableMode == D3DFOG_EXP2 ? GL_EXP2 : GL_LINEAR;
    float scale = 1.0f;
    if (p._34 == 0.0f && p._33 != 0.0f) {
        // Depth-based: depth = _33 · (z + _43 / _33). Shifting eye z by _43 / _33 makes GL's
        // distance |z'| equal depth / |_33|, so the fog values are divided by |_33|.
        scale = std::fabs(p._33);
        f.eyeShift = p._43 / p._33;
    }
    f.density = density * scale;
    f.start = start / scale;
    f.end = end / scale;
    return f;
}

namespace {
glm::mat4 load(const D3DMATRIX& m) { return glm::make_mat4(&m.m[0][0]); }

void save(const glm::mat4& g, float out[16]) { std::memcpy(out, glm::value_ptr(g), sizeof(float) * 16); }

// Column-vector fix-up applied after the Direct3D projection.
glm::mat4 clipFixUp(bool zeroToOneDepth)
{
    glm::mat4 fix(1.0f);
    fix[1][1] = -1.0f; // mirror y: picture row 0 is back-buffer row 0
    if (!zeroToOneDepth) {
        fix[2][2] = 2.0f;  // z' = 2z - w: 0..1 becomes -1..1
        fix[3][2] = -1.0f;
    }
    return fix;
}
} // namespace

void ProjectionForGl(const D3DMATRIX& projection, float eyeShift, bool zeroToOneDepth, float out[16])
{
    const glm::mat4 unshift = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -eyeShift));
    save(clipFixUp(zeroToOneDepth) * load(projection) * unshift, out);
}

void ModelViewForGl(const D3DMATRIX& world, const D3DMATRIX& view, float eyeShift, float out[16])
{
    const glm::mat4 shift = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, eyeShift));
    save(shift * load(view) * load(world), out);
}

void ScreenToClip(UINT width, UINT height, bool zeroToOneDepth, float out[16])
{
    // x: 0..width to -1..1; y: 0..height (down) to -1..1, which after the back buffer's mirrored
    // rows is top to bottom; z: 0..1 as the depth range needs it.
    glm::mat4 m(1.0f);
    m[0][0] = width ? 2.0f / width : 0.0f;
    m[3][0] = -1.0f;
    m[1][1] = height ? 2.0f / height : 0.0f;
    m[3][1] = -1.0f;
    if (!zeroToOneDepth) {
        m[2][2] = 2.0f;
        m[3][2] = -1.0f;
    }
    save(m, out);
}

void LightPosition(const D3DVECTOR& direction, float out[4])
{
    out[0] = -direction.x;
    out[1] = -direction.y;
    out[2] = -direction.z;
    out[3] = 0.0f;
}

float Shininess(float power) { return std::clamp(power, 0.0f, 128.0f); }

} // namespace d3d::gl
