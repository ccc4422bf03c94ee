#pragma once

#include <QString>

#include "platform/d3d/d3d8.h"
#include "viewport/sky/decoded_picture.h"
#include "viewport/sky/sky_geometry.h"
#include "viewport/sky/sun_light.h"

// The sky behind a viewport's scene: the dome, its picture tinted by the time of day, and the sun
// sprite by day, with the device resources and the recorded state block they are drawn with. The
// control owns one and says when the device, the time or the camera changes.
namespace orbicam {

class SkyDome {
public:
    // Builds the buffers and textures anew on the device, replacing earlier ones, and records the
    // state block. Failing to make the dome's buffers goes to the caller; a picture that cannot be
    // loaded leaves its texture empty. The pictures are decoded again only when their files change.
    d3d::HRESULT build(const d3d::Direct3DDevice8Ptr& device, const QString& skyPicture, const QString& sunPicture,
                       float viewportHeight);

    // Loads a new sky picture and records the state block again. A failure goes to the caller and
    // keeps the previous picture.
    d3d::HRESULT loadSkyPicture(const d3d::Direct3DDevice8Ptr& device, const QString& path);

    // Records the states the dome is drawn with (replacing the previous block), and forgets it.
    // The block must be deleted before every device change.
    d3d::HRESULT recordStateBlock(const d3d::Direct3DDevice8Ptr& device);
    void deleteStateBlock(const d3d::Direct3DDevice8Ptr& device);
    d3d::DWORD stateBlock() const { return stateBlock_; }

    // Draws the dome, then the sun when it is above the horizon and its sprite overlaps the
    // viewport; inside a scene. Leaves lighting and depth on, fog on for a fog mode above 0, and
    // puts defaultMaterial back after the sun. Without a recorded block nothing is drawn and the
    // failure goes to the caller.
    d3d::HRESULT draw(const d3d::Direct3DDevice8Ptr& device, int time, float viewportWidth, float viewportHeight,
                      const d3d::D3DMATERIAL8& defaultMaterial, int fogMode);

    // The tint of the whole dome, copied to the device.
    void setSkyColour(std::uint32_t colour);
    // The sun's colour and the top-left corner of its sprite; then the quad is rebuilt.
    void setSun(std::uint32_t colour, ScreenPoint topLeft);
    // The sprite's side: a third of the viewport's height.
    void setSunSize(float viewportHeight);
    // The quad from the sun's corner, size and colour, copied to the device.
    void updateSunQuad();

    // After a time-of-day change: the sky's tint, and by day the sun's colour and where it stands
    // seen through view · projection on a viewport of the given size.
    void applySunLight(const SunLight& light, const RowMatrix& viewProjection, float viewportWidth,
                       float viewportHeight);

    const SkyVertices& vertices() const { return vertices_; }
    const SunVertices& sunQuad() const { return sunQuad_; }
    ScreenPoint sunPoint() const { return sunPoint_; }
    float sunSize() const { return sunSize_; }
    std::uint32_t sunColour() const { return sunColour_; }
    const d3d::Direct3DTexture8Ptr& skyTexture() const { return skyTexture_; }
    const d3d::Direct3DTexture8Ptr& sunTexture() const { return sunTexture_; }
    const d3d::D3DMATERIAL8& material() const { return material_; }

private:
    SkyVertices vertices_ = buildSkyVertices();
    SunVertices sunQuad_{};
    ScreenPoint sunPoint_{0, 0};
    float sunSize_ = 0;
    std::uint32_t sunColour_ = 0;
    d3d::D3DMATERIAL8 material_{};

    d3d::Direct3DVertexBuffer8Ptr skyVertexBuffer_;
    d3d::Direct3DIndexBuffer8Ptr skyIndexBuffer_;
    d3d::Direct3DVertexBuffer8Ptr sunVertexBuffer_;
    DecodedPicture skyPicture_;
    DecodedPicture sunPicture_;
    d3d::Direct3DTexture8Ptr skyTexture_;
    d3d::Direct3DTexture8Ptr sunTexture_;
    d3d::DWORD stateBlock_ = 0;
};

} // namespace orbicam
