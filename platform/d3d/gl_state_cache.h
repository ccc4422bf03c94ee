#pragma once

// The GL state the backend last set, so that a value is sent to GL only when it changes. Every
// field starts unknown; invalidate() forgets everything (after something else used the context).

#include "platform/d3d/gl_mapping.h"

#include <array>
#include <cstring>
#include <map>
#include <optional>

class QOpenGLFunctions_2_1;
class QOpenGLExtraFunctions;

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
    explicit GlStateCache(QOpenGLFunctions_2_1* f = nullptr) : f_(f) {}
    void setFunctions(QOpenGLFunctions_2_1* f) { f_ = f; }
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
    void bindTexture(GLuint name);
    void forgetTexture(GLuint name);
    void clientState(GLenum array, bool on);
    void bindArrayBuffer(QOpenGLExtraFunctions* x, GLuint name);
    void bindElementBuffer(QOpenGLExtraFunctions* x, GLuint name);
    void forgetBuffer(GLuint name);
    void color(const gl::Rgba& c);

private:
    template <class T>
    static bool changed(std::optional<T>& slot, const T& value)
    {
        if (slot && std::memcmp(&*slot, &value, sizeof(T)) == 0)
            return false;
        slot = value;
        return true;
    }

    QOpenGLFunctions_2_1* f_;
    std::map<GLenum, bool> enabled_;
    std::optional<std::array<GLenum, 2>> blend_;
    std::optional<std::array<float, 2>> alpha_;
    std::optional<GLenum> shade_, frontFace_;
    std::optional<std::array<float, 16>> modelView_, projection_;
    std::optional<std::array<int, 4>> viewport_, scissor_;
    std::optional<std::array<float, 2>> depthRange_;
    std::optional<gl::Rgba> ambient_, color_;
    std::optional<int> localViewer_;
    std::optional<GlMaterial> material_;
    std::optional<GlLight> lights_[8];
    std::optional<GlFog> fog_;
    std::optional<std::array<GLint, 7>> combine_;
    std::optional<GLuint> texture_, arrayBuffer_, elementBuffer_;
    std::map<GLenum, bool> clientStates_;
};

} // namespace d3d
