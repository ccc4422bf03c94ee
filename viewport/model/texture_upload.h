#pragma once

// ACE textures on the device: the top image (ace_file.h) becomes a texture of six levels.

#include <QByteArray>
#include <QString>

class QFile;

#include "platform/d3d/d3d8_fwd.h"
#include "platform/d3d/d3d8_types.h"
#include "viewport/model/shape_cost.h"
#include "viewport/shape/ace_file.h"
#include "viewport/shape/shape_binary.h"
#include "viewport/shape/shape_data.h"

namespace platform {
class CaseBlindFolders;
}

namespace orbicam {

constexpr int kAceTextureLevels = 6;

struct AceTextureSettings {
    QString textureSearchPath; // ";"-separated folders, each ending in a backslash
    bool force16BitTexture = false;
};

// The wanted format when the device takes it as a texture on the adapter's display format, else
// A8R8G8B8 when it takes that, else A4R4G4B4.
d3d::D3DFORMAT chooseTextureFormat(const d3d::Direct3DDevice8Ptr& device, d3d::D3DFORMAT wanted);

// The texture format for an image: DXT1 images stay DXT1 where the device takes that format.
d3d::D3DFORMAT aceTextureFormat(const d3d::Direct3DDevice8Ptr& device, const AceImage& image, bool force16BitTexture);

// Why the device cannot take a texture for the image ("" when it can): its size, by the rule for
// powers of two when caps demand them, beyond the device's largest texture.
QString aceTextureSizeProblem(const d3d::D3DCAPS8& caps, const AceImage& image);

// Creates the texture of an image read from `data` (Described or Decoded): its size (powers of two
// when caps demand them), six levels, each filled from the whole top image with the triangle filter.
// DXT1 blocks go to a texture that keeps DXT1 as they stand; otherwise the pixels are decoded, and
// the data let go of, first. A size the device cannot take is refused before anything is decoded.
d3d::HRESULT createAceTexture(const d3d::Direct3DDevice8Ptr& device, const d3d::D3DCAPS8& caps, QByteArray data,
                              AceImage image, bool force16BitTexture, d3d::Direct3DTexture8Ptr* texture);

// Finds, reads and creates the texture of fName. A missing file, a compressed stream that zlib
// refuses and a refused image leave *texture empty without a report; a file that cannot be read
// leaves it empty with readFile's report in info (as the model's info). Data whose image lies
// outside it, and failures of the device, are returned, naming the texture. entry (may be null)
// gets the description and the size of the image. folders (may be null) lists each folder once.
ShapeError loadAce(const d3d::Direct3DDevice8Ptr& device, const d3d::D3DCAPS8& caps, const QString& fName,
                   const AceTextureSettings& settings, TextureEntry* entry, d3d::Direct3DTexture8Ptr* texture,
                   QString& info, platform::CaseBlindFolders* folders = nullptr);

// loadAce for a file already found at `path` and opened as `file` (fName names the texture in
// reports, path the file in readFile's). With a budget (may be null), a file is read only while the
// budget has room to read it, and an image that the device would take but whose texture does not
// fit is described and left out; either is named to the budget.
ShapeError loadAceFile(const d3d::Direct3DDevice8Ptr& device, const d3d::D3DCAPS8& caps, const QString& fName,
                       const QString& path, QFile& file, bool force16BitTexture, TextureEntry* entry,
                       d3d::Direct3DTexture8Ptr* texture, QString& info, ShapeBudget* budget = nullptr);

} // namespace orbicam
