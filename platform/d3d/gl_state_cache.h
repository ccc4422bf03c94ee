#pragma once

// The GL state the backend last set, so that a value is sent to GL only when it changes. Every
// field starts unknown; invalidate() makes them unknown again, as the backend does when it sets the
// context's state up afresh for a new back buffer. Calls go through a table of entry points, so a
// test can count them.

#include "platform/d3d/device_limits.h"
#include "platform/d3d/gl_entry_points.h"
#include "platform/d3d/gl_mapping.h"

#include <array>
#include <cstring>
#include <map>
#include <optional>
#include <unordered_map>

namespace d3d {

// Plain values compared bytewise: their fields are all 4 bytes wide, so there is no padding.
struct GlMaterial {
    float ambient[4], diffuse[4], specular[4], emission[4], shininess;
};
struct GlLight {
    float ambient[4], diffuse[4], specular[4], position[4];
};
struct GlFog {
    GLint mode;
    float density, start, end;
    float color[4];
};

class GlStateCache {
public:
    explicit GlStateCache(const GlEntryPoints* gl = nullptr) : gl_(gl) {}
    void setEntryPoints(const GlEntryPoints* gl) { gl_ = gl; }
    void invalidate();

    void enable(GLenum cap, bool on);
    void blendFunc(GLenum source, GLenum destination);
    void alphaFunc(GLenum func, float reference);
    void shadeModel(GLenum mode);
    void frontFace(GLenum mode);
    void modelView(const float m[16]);
    void projection(const float m[16]);
    void viewport(int x, int y, int width, int height);
    void depthRange(float nearZ, float farZ);
    void scissor(int x, int y, int width, int height);
    void lightModelAmbient(const gl::Rgba& ambient);
    void localViewer(bool on);
    // Forgets the material when colour tracking (GL_COLOR_MATERIAL) may have overwritten it.
    void material(const GlMaterial& m);
    void forgetMaterial() { material_.reset(); }
    // The light's position must be in eye space: it is set with an identity model-view.
    void light(int index, const GlLight& l);
    void fog(const GlFog& fog);
    void combine(const gl::Combine& c);
    void clientState(GLenum array, bool on);
    void bindArrayBuffer(GLuint name);
    void bindElementBuffer(GLuint name);
    void forgetBuffer(GLuint name);
    // The current colour is undefined after drawing from a colour array, so it is always sent.
    void color(const gl::Rgba& c);

    void bindTexture(GLuint name);
    // Sampler state of the texture bound last (GL keeps it per texture, Direct3D per stage).
    void textureFilters(GLint minFilter, GLint magFilter);
    void textureAnisotropy(float anisotropy);
    void textureLodBias(float bias);
    void forgetTexture(GLuint name);

private:
    template <class T>
    static bool changed(std::optional<T>& slot, const T& value)
    {
        if (slot && std::memcmp(&*slot, &value, sizeof(T)) == 0)
            return false;
        slot = value;
        return true;
    }
    struct Sampler {
        std::optional<GLint> minFilter, magFilter;
        std::optional<float> anisotropy, lodBias;
    };
    Sampler* boundSampler();

    const GlEntryPoints* gl_;
    std::map<GLenum, bool> enabled_;
    std::optional<std::array<GLenum, 2>> blend_;
    std::optional<std::array<float, 2>> alpha_;
    std::optional<GLenum> shade_, frontFace_;
    std::optional<std::array<float, 16>> modelView_, projection_;
    std::optional<std::array<int, 4>> viewport_, scissor_;
    std::optional<std::array<float, 2>> depthRange_;
    std::optional<gl::Rgba> ambient_;
    std::optional<int> localViewer_;
    std::optional<GlMaterial> material_;
    std::optional<GlLight> lights_[kLights];
    std::optional<GlFog> fog_;
    std::optional<std::array<GLint, 7>> combine_;
    std::optional<GLuint> texture_, arrayBuffer_, elementBuffer_;
    std::map<GLenum, bool> clientStates_;
    // Texture objects keep their parameters whoever else uses the context, so these outlive
    // invalidate(); a texture's entry goes with the texture.
    std::unordered_map<GLuint, Sampler> samplers_;
};

} // namespace d3d
