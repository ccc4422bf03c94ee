#include "platform/d3d/surface_load.h"

#include "platform/d3d/d3dx8.h"
#include "platform/d3d/pixel_formats.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

namespace d3d {

namespace {

UINT rectWidth(const RECT& r) { return static_cast<UINT>(r.right - r.left); }
UINT rectHeight(const RECT& r) { return static_cast<UINT>(r.bottom - r.top); }

// The source rectangle row by row as B, G, R, A pixels. Its row function is chosen once; DXT1 is
// decoded a row of blocks at a time; A8R8G8B8 without a colour key is read where it lies.
class SourceRows {
public:
    explicit SourceRows(const SurfaceSource& source)
        : source_(source), bytes_(static_cast<const std::uint8_t*>(source.bits)), width_(rectWidth(source.rect)),
          read_(RowReader(source.format))
    {
        buffer_.resize(std::size_t(width_) * 4 * (source.format == D3DFMT_DXT1 ? kDxt1Block : 1));
        for (int i = 0; i < 4; ++i)
            key_[i] = static_cast<std::uint8_t>(source.colorKey >> (8 * i));
    }

    // Row y of the rectangle (0 at its top), valid until the next call.
    const std::uint8_t* row(UINT y)
    {
        const UINT sourceY = static_cast<UINT>(source_.rect.top) + y;
        if (source_.format == D3DFMT_DXT1) {
            if (sourceY / kDxt1Block != decodedBlockRow_)
                decodeBlockRow(sourceY / kDxt1Block);
            return buffer_.data() + std::size_t(sourceY % kDxt1Block) * width_ * 4;
        }
        const std::uint8_t* in = bytes_ + std::size_t(sourceY) * source_.pitch +
                                 std::size_t(source_.rect.left) * BytesPerPixel(source_.format);
        if (source_.format == D3DFMT_A8R8G8B8 && source_.colorKey == 0)
            return in;
        read_(in, buffer_.data(), width_);
        applyKey(buffer_.data(), width_);
        return buffer_.data();
    }

private:
    void decodeBlockRow(UINT blockRow)
    {
        const UINT left = static_cast<UINT>(source_.rect.left), right = static_cast<UINT>(source_.rect.right);
        const std::uint8_t* blocks = bytes_ + std::size_t(blockRow) * source_.pitch;
        std::uint32_t pixels[16];
        for (UINT bx = left / kDxt1Block; bx * kDxt1Block < right; ++bx) {
            DecodeDxt1Block(blocks + std::size_t(bx) * kDxt1BlockBytes, pixels);
            for (UINT i = 0; i < 16; ++i) {
                const UINT x = bx * kDxt1Block + i % 4;
                if (x >= left && x < right)
                    std::memcpy(buffer_.data() + (std::size_t(i / 4) * width_ + (x - left)) * 4, &pixels[i], 4);
            }
        }
        applyKey(buffer_.data(), width_ * kDxt1Block);
        decodedBlockRow_ = blockRow;
    }

    void applyKey(std::uint8_t* bgra, UINT count) const
    {
        if (source_.colorKey == 0)
            return;
        for (UINT i = 0; i < count; ++i, bgra += 4)
            if (std::memcmp(bgra, key_, 4) == 0)
                std::memset(bgra, 0, 4);
    }

    const SurfaceSource& source_;
    const std::uint8_t* bytes_;
    UINT width_;
    RowToBgra read_;
    std::vector<std::uint8_t> buffer_;
    std::uint8_t key_[4];
    UINT decodedBlockRow_ = ~0u;
};

// The target filled row by row from B, G, R, A pixels; DXT1 is encoded a row of blocks at a time.
class TargetRows {
public:
    explicit TargetRows(const SurfaceTarget& target) : target_(target), write_(RowWriter(target.format))
    {
        if (target.format == D3DFMT_DXT1)
            staging_.resize(std::size_t(target.width) * 4 * kDxt1Block);
    }

    // The next row, width pixels.
    void put(const std::uint8_t* bgra)
    {
        if (target_.format != D3DFMT_DXT1) {
            write_(bgra, target_.bits + std::size_t(y_++) * target_.pitch, target_.width);
            return;
        }
        std::memcpy(staging_.data() + std::size_t(y_ % kDxt1Block) * target_.width * 4, bgra,
                    std::size_t(target_.width) * 4);
        ++y_;
        if (y_ % kDxt1Block == 0 || y_ == target_.height)
            encodeBlockRow();
    }

private:
    void encodeBlockRow()
    {
        const UINT blockRow = (y_ - 1) / kDxt1Block;
        const UINT rows = y_ - blockRow * kDxt1Block;
        std::uint8_t* out = target_.bits + std::size_t(blockRow) * target_.pitch;
        std::uint8_t pixels[64];
        for (UINT bx = 0; bx * kDxt1Block < target_.width; ++bx) {
            for (UINT i = 0; i < 16; ++i) {
                // A block reaching past the surface's edge repeats its edge pixels there, so that
                // they do not pull its colours away from the pixels shown.
                const UINT x = std::min(bx * kDxt1Block + i % 4, target_.width - 1), y = std::min(i / 4, rows - 1);
                std::memcpy(pixels + i * 4, staging_.data() + (std::size_t(y) * target_.width + x) * 4, 4);
            }
            EncodeDxt1Block(pixels, out + std::size_t(bx) * kDxt1BlockBytes);
        }
    }

    const SurfaceTarget& target_;
    BgraToRow write_;
    std::vector<std::uint8_t> staging_;
    UINT y_ = 0;
};

// DXT1 onto DXT1 at the same size, from a block boundary: the blocks themselves.
bool copyBlocks(const SurfaceSource& source, const SurfaceTarget& target)
{
    const RECT& r = source.rect;
    if (source.format != D3DFMT_DXT1 || target.format != D3DFMT_DXT1 || source.colorKey != 0 ||
        rectWidth(r) != target.width || rectHeight(r) != target.height || r.left % kDxt1Block != 0 ||
        r.top % kDxt1Block != 0)
        return false;
    const auto* bytes = static_cast<const std::uint8_t*>(source.bits);
    const std::size_t rowBytes = SurfacePitch(D3DFMT_DXT1, target.width);
    for (UINT by = 0; by < SurfaceRows(D3DFMT_DXT1, target.height); ++by)
        std::memcpy(target.bits + std::size_t(by) * target.pitch,
                    bytes + std::size_t(r.top / kDxt1Block + by) * source.pitch +
                        std::size_t(r.left / kDxt1Block) * kDxt1BlockBytes,
                    rowBytes);
    return true;
}

// The source pixel under the centre of each target pixel, along one axis.
std::vector<UINT> centres(UINT source, UINT target)
{
    std::vector<UINT> at(target);
    for (UINT j = 0; j < target; ++j)
        at[j] = static_cast<UINT>((std::uint64_t(2 * j + 1) * source) / (std::uint64_t(2) * target));
    return at;
}

void pick(SourceRows& rows, TargetRows& out, UINT sourceWidth, UINT sourceHeight, const SurfaceTarget& target)
{
    const std::vector<UINT> columns = centres(sourceWidth, target.width);
    const std::vector<UINT> lines = centres(sourceHeight, target.height);
    std::vector<std::uint8_t> line(std::size_t(target.width) * 4);
    for (UINT y = 0; y < target.height; ++y) {
        const std::uint8_t* in = rows.row(lines[y]);
        for (UINT x = 0; x < target.width; ++x)
            std::memcpy(line.data() + std::size_t(x) * 4, in + std::size_t(columns[x]) * 4, 4);
        out.put(line.data());
    }
}

// How one axis of the source falls onto the target's. Measured in units that make both pixel sizes
// whole (a target pixel `total` units long, a source pixel target/gcd), each target pixel covers
// `count` source pixels from `first` on, weighted by the units of each it covers.
struct AxisWeights {
    UINT total = 1;
    bool unit = true; // every weight is 1: the sides divide
    std::vector<UINT> first, count, start, weights;
};

AxisWeights areaWeights(UINT source, UINT target)
{
    AxisWeights a;
    const UINT common = std::gcd(source, target);
    const std::uint64_t targetPixel = source / common, sourcePixel = target / common;
    a.total = static_cast<UINT>(targetPixel);
    a.first.reserve(target);
    a.count.reserve(target);
    a.start.reserve(target);
    // Each destination pixel's run ends where the next one's begins or one source pixel before it,
    // so the runs hold no more than source + target weights in all.
    a.weights.reserve(std::size_t(source) + target);
    for (UINT j = 0; j < target; ++j) {
        const std::uint64_t low = j * targetPixel, high = low + targetPixel;
        const auto i0 = static_cast<UINT>(low / sourcePixel), i1 = static_cast<UINT>((high - 1) / sourcePixel);
        a.first.push_back(i0);
        a.count.push_back(i1 - i0 + 1);
        a.start.push_back(static_cast<UINT>(a.weights.size()));
        for (UINT i = i0; i <= i1; ++i) {
            const std::uint64_t w = std::min(high, (i + 1) * sourcePixel) - std::max(low, i * sourcePixel);
            a.weights.push_back(static_cast<UINT>(w));
            a.unit = a.unit && w == 1;
        }
    }
    return a;
}

// Rounds sums of weighted channels to the mean: (sum + total / 2) / total, by a shift when total is
// a power of two (every level of a power-of-two texture).
template <class Sum>
class Mean {
public:
    explicit Mean(std::uint64_t total) : total_(static_cast<Sum>(total)), half_(static_cast<Sum>(total / 2))
    {
        if ((total & (total - 1)) != 0)
            shift_ = -1;
        else
            while ((std::uint64_t(1) << shift_) < total)
                ++shift_;
    }
    std::uint8_t operator()(Sum sum) const
    {
        return static_cast<std::uint8_t>(shift_ >= 0 ? (sum + half_) >> shift_ : (sum + half_) / total_);
    }

private:
    Sum total_, half_;
    int shift_ = 0;
};

// The hot loop of averaging: one source row's channels, weighted, onto the column sums.
void addRow(const std::uint8_t* __restrict in, std::uint32_t weight, std::uint32_t* __restrict sums, std::size_t count)
{
    if (weight == 1)
        for (std::size_t i = 0; i < count; ++i)
            sums[i] += in[i];
    else
        for (std::size_t i = 0; i < count; ++i)
            sums[i] += weight * in[i];
}

// One target row from the column sums: each pixel's sums across, rounded to the mean. Sum is wide
// enough for 255 × the weights of a target pixel.
template <class Sum, bool kUnit>
void sumAcross(const std::uint32_t* columns, const AxisWeights& across, const Mean<Sum>& mean, std::uint8_t* line)
{
    const UINT width = static_cast<UINT>(across.first.size());
    for (UINT x = 0; x < width; ++x) {
        const std::uint32_t* in = columns + std::size_t(across.first[x]) * 4;
        const UINT* w = across.weights.data() + across.start[x];
        Sum sum[4] = {0, 0, 0, 0};
        for (UINT k = 0; k < across.count[x]; ++k, in += 4)
            for (int c = 0; c < 4; ++c)
                sum[c] += kUnit ? Sum(in[c]) : Sum(w[k]) * in[c];
        for (int c = 0; c < 4; ++c)
            line[std::size_t(x) * 4 + c] = mean(sum[c]);
    }
}

template <class Sum>
void averageWith(SourceRows& rows, TargetRows& out, UINT sourceWidth, const AxisWeights& across,
                 const AxisWeights& down, UINT targetHeight)
{
    const Mean<Sum> mean(std::uint64_t(across.total) * down.total);
    const std::size_t channels = std::size_t(sourceWidth) * 4;
    // Column sums of the source rows under one target row: at most 255 × down.total each.
    std::vector<std::uint32_t> columns(channels);
    std::vector<std::uint8_t> line(across.first.size() * 4);
    for (UINT y = 0; y < targetHeight; ++y) {
        std::fill(columns.begin(), columns.end(), 0u);
        for (UINT k = 0; k < down.count[y]; ++k)
            addRow(rows.row(down.first[y] + k), down.weights[down.start[y] + k], columns.data(), channels);
        if (across.unit)
            sumAcross<Sum, true>(columns.data(), across, mean, line.data());
        else
            sumAcross<Sum, false>(columns.data(), across, mean, line.data());
        out.put(line.data());
    }
}

void average(SourceRows& rows, TargetRows& out, UINT sourceWidth, UINT sourceHeight, const SurfaceTarget& target)
{
    const AxisWeights across = areaWeights(sourceWidth, target.width);
    const AxisWeights down = areaWeights(sourceHeight, target.height);
    // 32-bit sums where they cannot overflow (every texture level), 64-bit ones otherwise.
    if (std::uint64_t(across.total) * down.total * 255 <= 0xFFFFFFFFu)
        averageWith<std::uint32_t>(rows, out, sourceWidth, across, down, target.height);
    else
        averageWith<std::uint64_t>(rows, out, sourceWidth, across, down, target.height);
}

} // namespace

bool FilterPicks(DWORD filter)
{
    const DWORD kind = filter & 0xFF;
    return kind == D3DX_FILTER_NONE || kind == D3DX_FILTER_POINT;
}

bool LoadSurfacePixels(const SurfaceSource& source, const SurfaceTarget& target, DWORD filter)
{
    if (!IsSurfaceFormat(source.format) || !IsSurfaceFormat(target.format) || target.width == 0 ||
        target.height == 0)
        return false;
    const UINT width = rectWidth(source.rect), height = rectHeight(source.rect);
    if (width == 0 || height == 0 || width > kLargestSourceSide || height > kLargestSourceSide)
        return false;
    if (copyBlocks(source, target))
        return true;
    SourceRows rows(source);
    TargetRows out(target);
    if (width == target.width && height == target.height) {
        for (UINT y = 0; y < height; ++y)
            out.put(rows.row(y));
    } else if (FilterPicks(filter)) {
        pick(rows, out, width, height, target);
    } else {
        average(rows, out, width, height, target);
    }
    return true;
}

} // namespace d3d
