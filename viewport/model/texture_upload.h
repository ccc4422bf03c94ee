#pragma once

// ACE textures on the device: the decoded top image (ace_file.h) becomes a texture of six levels.

#include <QString>

#include "platform/d3d/d3d8_fwd.h"
#include "platform/d3d/d3d8_types.h"
#include "viewport/shape/ace_file.h"
#include "viewport/shape/shape_data.h"

namespace orbicam {

constexpr int kAceTextureLevels = 6;

struct AceTextureSettings {
    QString textureSearchPath; // ";"-separated folders, each ending in a backslash
    bool force16BitTexture = false;
};

// The wanted format when the device takes it as a texture on the adapter's display format, else
// A8R8G8B8 when it takes that, else A4R4G4B4.
d3d::D3DFORMAT chooseTextureFormat(const d3d::Direct3DDevice8Ptr& device, d3d::D3DFORMAT wanted);

// The texture format for a decoded image.
d3d::D3DFORMAT aceTextureFormat(const d3d::Direct3DDevice8Ptr& device, const AceImage& image, bool force16BitTexture);

// Creates the texture of a decoded image: its size (powers of two when caps demand them), six
// levels, each filled from the whole top image with the triangle filter.
d3d::HRESULT createAceTexture(const d3d::Direct3DDevice8Ptr& device, const d3d::D3DCAPS8& caps, const AceImage& image,
                              bool force16BitTexture, d3d::Direct3DTexture8Ptr* texture);

// Finds, reads and decodes fName and creates its texture. A missing, unreadable or refused file
// leaves *texture empty and returns D3D_OK; device failures are returned. entry (may be null) gets
// the description and the size of a decoded image.
d3d::HRESULT loadAce(const d3d::Direct3DDevice8Ptr& device, const d3d::D3DCAPS8& caps, const QString& fName,
                     const AceTextureSettings& settings, TextureEntry* entry, d3d::Direct3DTexture8Ptr* texture);

} // namespace orbicam
