// Pixels of any surface format, DXT1 blocks among them (as ACE textures hold them), loaded onto a
// level of any size and format with each filter: the conversions, the averaging and the DXT1
// encoder must stay inside the memory they are handed whatever the bytes and sizes.
//
// Input: source format, target format, filter, source width, height, left and top, target width
// and height, four bytes of colour key (one byte each otherwise), then the source's bytes.
#include "platform/d3d/pixel_formats.h"
#include "platform/d3d/surface_load.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {
const d3d::D3DFORMAT kFormats[] = {d3d::D3DFMT_A8R8G8B8, d3d::D3DFMT_X8R8G8B8, d3d::D3DFMT_R8G8B8,
                                   d3d::D3DFMT_R5G6B5,   d3d::D3DFMT_X1R5G5B5, d3d::D3DFMT_A1R5G5B5,
                                   d3d::D3DFMT_A4R4G4B4, d3d::D3DFMT_DXT1,     d3d::D3DFMT_UNKNOWN};
constexpr std::size_t kHeader = 13;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeader)
        return 0;
    d3d::SurfaceSource source;
    source.format = kFormats[data[0] % std::size(kFormats)];
    d3d::SurfaceTarget target;
    target.format = kFormats[data[1] % std::size(kFormats)];
    const d3d::DWORD filter = data[2] % 7;
    const auto side = [](std::uint8_t b) { return static_cast<d3d::LONG>(b % 70); };
    source.rect.left = side(data[5]) % 9;
    source.rect.top = side(data[6]) % 9;
    source.rect.right = source.rect.left + side(data[3]);
    source.rect.bottom = source.rect.top + side(data[4]);
    target.width = static_cast<d3d::UINT>(side(data[7]));
    target.height = static_cast<d3d::UINT>(side(data[8]));
    std::memcpy(&source.colorKey, data + 9, 4);
    const std::uint8_t* bytes = data + kHeader;
    const std::size_t available = size - kHeader;

    // The narrowest pitch that holds the rectangle's rows.
    source.pitch = source.format == d3d::D3DFMT_DXT1 ? d3d::SurfacePitch(d3d::D3DFMT_DXT1, d3d::UINT(source.rect.right))
                                                      : d3d::UINT(source.rect.right) * d3d::BytesPerPixel(source.format);
    const std::size_t needed = d3d::SourceBytesNeeded(source.format, source.pitch, source.rect);
    if (needed == 0 || needed > available || !d3d::IsSurfaceFormat(target.format) || target.width == 0 ||
        target.height == 0)
        return 0;
    // The source in memory of exactly its size, so that a read past it is seen.
    std::vector<std::uint8_t> memory(bytes, bytes + needed);
    source.bits = memory.data();
    target.pitch = d3d::SurfacePitch(target.format, target.width);
    std::vector<std::uint8_t> level(std::size_t(target.pitch) * d3d::SurfaceRows(target.format, target.height));
    target.bits = level.data();
    if (!d3d::LoadSurfacePixels(source, target, filter))
        __builtin_trap(); // every surface format and size here is one it takes
    return 0;
}
