#pragma once

// Direct3D values to OpenGL values: small pure functions, one place per convention. Where the two
// APIs mean different things the function says so.

#include "platform/d3d/d3d8_types.h"

#include <qopengl.h>
#include <vector>

namespace d3d::gl {

GLenum BlendFactor(DWORD d3dBlend);
GLenum CompareFunc(DWORD d3dCmp);
GLenum ShadeModel(DWORD d3dShade);
GLenum PrimitiveMode(DWORD d3dPrimitive);

struct Cull {
    bool enabled = false;
    GLenum frontFace = GL_CCW; // the winding that is kept, in the back buffer's GL window coordinates
};
Cull CullFor(DWORD d3dCull);

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
Rgba ColorToRgba(D3DCOLOR argb);
Rgba ColorValue(const D3DCOLORVALUE& c);

struct TextureFormat {
    bool supported = false;
    GLint internalFormat = 0;
    GLenum format = 0; // uncompressed formats: how the texture's words are handed to GL
    GLenum type = 0;
    bool compressed = false; // DXT1: uploaded as it is (glCompressedTexImage2D); needs S3TC
    // GL gives the words back as they were sent: its internal format holds every bit that counts.
    // Not so for X8R8G8B8 and X1R5G5B5 (the unused bits come back set) nor R5G6B5 (GL_RGB5 may
    // keep five bits of green).
    bool readsBack = false;
};
TextureFormat TextureFormatOf(D3DFORMAT format);
// The formats TextureFormatOf maps that a GL texture can hold: the compressed ones only with a
// context that has S3TC compression (GL_EXT_texture_compression_s3tc).
std::vector<D3DFORMAT> TextureFormats(bool s3tc);

struct Filters {
    GLint minFilter = GL_LINEAR;
    GLint magFilter = GL_LINEAR;
    float anisotropy = 1.0f;
};
// levels: how many mip levels the texture has (mip filtering needs more than one).
Filters FiltersFor(DWORD minFilter, DWORD magFilter, DWORD mipFilter, DWORD maxAnisotropy, UINT levels);

// Stage 0 as GL_COMBINE texture environment. textureUsed: whether the stage reads the texture at all.
struct Combine {
    bool textureUsed = true;
    GLint rgbMode = GL_MODULATE;
    GLint rgbSource0 = GL_TEXTURE;
    GLint rgbSource1 = GL_PRIMARY_COLOR;
    GLint alphaMode = GL_MODULATE;
    GLint alphaSource0 = GL_TEXTURE;
    GLint alphaSource1 = GL_PRIMARY_COLOR;
};
Combine CombineFor(DWORD colorOp, DWORD colorArg1, DWORD colorArg2, DWORD alphaOp, DWORD alphaArg1,
                   DWORD alphaArg2);

struct Fog {
    bool enabled = false;
    GLint mode = GL_EXP;
    float density = 0;
    float start = 0;
    float end = 1;
    // Added to eye-space z before GL's fog sees it (the projection takes it back off).
    float eyeShift = 0;
};
// Direct3D table fog works on the depth of a pixel: eye-space z when the projection is a
// perspective one (w-based fog, _34 != 0), else the 0..1 depth z · _33 + _43. GL fixed-function
// fog works on eye-space distance, so depth-based fog is rescaled into eye units here.
Fog FogFor(bool enabled, DWORD tableMode, float start, float end, float density, const D3DMATRIX& projection);

// Matrices for GL's fixed function, column-major floats. A Direct3D row-vector matrix stored row by
// row is already the column-major GL matrix, so world · view loads as it stands. The projection
// gets a fix-up: y is mirrored so that the top row of the picture is row 0 of the back buffer (the
// order in which pixels are read back and textures are uploaded), and, without glClipControl,
// Direct3D's 0..1 clip depth is moved to GL's -1..1.
void ProjectionForGl(const D3DMATRIX& projection, float eyeShift, bool zeroToOneDepth, float out[16]);
void ModelViewForGl(const D3DMATRIX& world, const D3DMATRIX& view, float eyeShift, float out[16]);
// Pre-transformed vertices: pixels of the render target (x right, y down, z 0..1) to clip space.
void ScreenToClip(UINT targetWidth, UINT targetHeight, bool zeroToOneDepth, float out[16]);

// A directional light's GL position: the direction towards the light (Direct3D names the way the
// light travels), with w 0.
void LightPosition(const D3DVECTOR& direction, float out[4]);

// Specular power: GL allows 0..128.
float Shininess(float power);

} // namespace d3d::gl
