#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/converter/scene_matrix.h"
#include "platform/d3d/d3d8_fwd.h"

class QWidget;

// What the converter's scene and window use of the viewport control and of the shape model, and
// nothing more. The program binds them to the orbicam control and model (canvas_ports.h); tests
// bind recording doubles, so the scene logic runs without a window system. Members raise the
// component errors of the objects behind them.
namespace converter {

class ViewerPort {
public:
    virtual ~ViewerPort() = default;

    // The control's window, or nullptr.
    virtual QWidget* widget() const = 0;

    virtual void Startup() = 0;
    virtual void initDefaults() = 0;
    virtual void Reset() = 0;
    // The control's device, empty until Startup has made one.
    virtual d3d::Direct3DDevice8Ptr d3dd() const = 0;
    virtual void setBackColor(uint32_t oleColour) = 0;
    virtual void setAntiAlias(bool on) = 0;
    virtual void setOrthogonal(bool on) = 0;
    virtual void setLatitude(int32_t degrees) = 0;
    virtual void setTime(int32_t minutes) = 0;
    virtual void setLight(float r, float g, float b, float x, float y, float z) = 0;
    virtual void setCamera(float eyeX, float eyeY, float eyeZ, float atX, float atY, float atZ, float upX,
                           float upY, float upZ) = 0;
    virtual bool beginScene() = 0;
    virtual void endScene() = 0;
    virtual void setScreenshotLocation(const QString& prefix) = 0;
    virtual void saveImage() = 0;
};

class ModelPort {
public:
    virtual ~ModelPort() = default;

    // The device the model draws on; an empty handle takes the device away.
    virtual void setD3dd(const d3d::Direct3DDevice8Ptr& device) = 0;
    virtual void setTextureSearchPath(const QString& folders) = 0;
    virtual void setLoadAceFiles(bool load) = 0;
    // Loads the shape and its textures.
    virtual void setFileName(const QString& path) = 0;
    virtual QString info() const = 0;
    // Takes every texture slot of another model.
    virtual void shareTextures(const ModelPort& from) = 0;
    virtual void showModel(int32_t lod, float animTime) = 0;
    virtual void setMatrix(const Matrix4& world) = 0;
    virtual void ResetState() = 0;
    virtual int32_t nTextures() const = 0;
    virtual d3d::Direct3DTexture8Ptr getTexture(int32_t index) const = 0;
    // Slot `index` gets the texture read from an .ace file, or none.
    virtual void setTextureFromAce(int32_t index, const QString& aceFile) = 0;
    virtual void clearTexture(int32_t index) = 0;
};

using ModelFactory = std::function<std::unique_ptr<ModelPort>()>;

} // namespace converter
