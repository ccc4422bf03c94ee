#include "app/vehicle/sprite_columns.h"

#include "platform/freeimage_mirrored.h"
#include "platform/png_layout.h"
#include "platform/regular_file.h"

#include <QBuffer>
#include <QFile>
#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <png.h>
#include <vector>

namespace editor {
namespace {

constexpr png_byte kBackgroundIndex = 255;
// A file up to this size, which holds any sprite of the usual sizes, is read whole before it is
// looked at; a larger one is read as it is looked at.
constexpr qint64 kReadInOneGo = 256 * 1024;
constexpr double kScreenGamma = 2.2; // FreeImage corrects a file's gamma for this display

// Where libpng gets its bytes: the file, or the bytes of a file read whole. It reports a damaged
// file by jumping back to the reader's setjmp; nothing here owns memory across that jump.
void readFromFile(png_structp png, png_bytep data, size_t length)
{
    auto* file = static_cast<QIODevice*>(png_get_io_ptr(png));
    if (file->read(reinterpret_cast<char*>(data), qint64(length)) != qint64(length))
        png_error(png, "read past the end of the file");
}

struct Bytes {
    const char* at;
    const char* end;
};

void readFromMemory(png_structp png, png_bytep data, size_t length)
{
    auto* bytes = static_cast<Bytes*>(png_get_io_ptr(png));
    if (size_t(bytes->end - bytes->at) < length)
        png_error(png, "read past the end of the file");
    std::memcpy(data, bytes->at, length);
    bytes->at += length;
}

void fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignore(png_structp, png_const_charp) {}

// The transformations FreeImage asks of libpng that change the indexes it gives: narrow grey pictures
// are widened to 8-bit levels (2-bit ones, and any with a transparency entry), and a file gamma
// corrects grey levels. (It also unpacks such palette pictures to a byte per pixel, which leaves
// their indexes as they are: below 16.) Its others (alpha from a transparency entry, grey to RGB,
// byte order) change neither indexes nor what decodes; it sets no limits of its own on libpng.
PLINTHWORK_MIRRORS_FREEIMAGE("decodeLikeFreeImage in sprite_columns.cpp");
void decodeLikeFreeImage(png_structp png, png_infop info)
{
    const int bitDepth = png_get_bit_depth(png, info);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_GRAY && (bitDepth == 2 || (transparency && bitDepth < 8)))
        png_set_expand_gray_1_2_4_to_8(png);
    double fileGamma = 0;
    if (png_get_valid(png, info, PNG_INFO_gAMA) && png_get_gAMA(png, info, &fileGamma))
        png_set_gamma(png, kScreenGamma, fileGamma);
    png_read_update_info(png, info);
    // FreeImage reads the pixels with libpng's minor errors turned into warnings.
    png_set_benign_errors(png, 1);
}

// The first of n bytes that is not background, or n; the last one, or -1. Whole rows of background
// are the common case, so they are passed over eight bytes at a time.
qint64 firstForeground(const png_byte* bytes, qint64 n)
{
    qint64 i = 0;
    for (std::uint64_t word = 0; i + 8 <= n; i += 8) {
        std::memcpy(&word, bytes + i, 8);
        if (word != ~std::uint64_t(0))
            break;
    }
    while (i < n && bytes[i] == kBackgroundIndex)
        ++i;
    return i;
}

qint64 lastForeground(const png_byte* bytes, qint64 n)
{
    qint64 i = n;
    for (std::uint64_t word = 0; i >= 8; i -= 8) {
        std::memcpy(&word, bytes + i - 8, 8);
        if (word != ~std::uint64_t(0))
            break;
    }
    while (i > 0 && bytes[i - 1] == kBackgroundIndex)
        --i;
    return i - 1;
}

// Widens the span by the pixels of one row that are not background; pixel i lies in column
// start + i * step. Only columns outside the span found so far are looked at.
void scanRow(const png_byte* row, qint64 count, qint64 start, qint64 step, ForegroundColumns& span)
{
    // Pixels left of the span: i * step < span.first - start.
    const qint64 left = std::clamp<qint64>((span.first - start + step - 1) / step, 0, count);
    const qint64 first = firstForeground(row, left);
    if (first < left)
        span.first = start + first * step;
    // Pixels right of it: i * step > span.last - start.
    const qint64 right = span.last < start ? 0 : std::min(count, (span.last - start) / step + 1);
    const qint64 last = lastForeground(row + right, count - right);
    if (last >= 0)
        span.last = start + (right + last) * step;
}

// Which sides a reading decodes: a measure needs both to be sprite sides, a size one of them (the
// other is listed as 0 whether the picture loads or not).
enum class SideRule { BothAtMost, OneAtMost };

struct Reading {
    png_voidp source = nullptr;
    png_rw_ptr readSource = nullptr;
    quint32 largestSide = 0;
    SideRule rule = SideRule::BothAtMost;
    bool measure = false;
    std::vector<png_byte> row;
    PictureSides sides;
    ForegroundColumns span;
};

bool sidesDecoded(const Reading& r, png_uint_32 width, png_uint_32 height)
{
    const bool w = width <= r.largestSide, h = height <= r.largestSide;
    return r.rule == SideRule::BothAtMost ? w && h : w || h;
}

// False when libpng finds the file damaged or the sides are not decoded. Every row is decoded, as
// FreeImage decodes them all, whether or not it is measured.
bool read(Reading& r)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, ignore);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, r.source, r.readSource);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (!sidesDecoded(r, width, height)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    decodeLikeFreeImage(png, info);
    const int colourType = png_get_color_type(png, info);
    const bool byteIndexes = (colourType == PNG_COLOR_TYPE_PALETTE || colourType == PNG_COLOR_TYPE_GRAY) &&
                             png_get_bit_depth(png, info) == 8;
    const bool scan = r.measure && byteIndexes;
    r.sides = {width, height};
    r.span.width = width;
    r.span.first = byteIndexes ? width : 0;
    r.span.last = byteIndexes ? -1 : qint64(width) - 1;
    r.row.resize(png_get_rowbytes(png, info));
    // Interlaced pictures are read pass by pass, each pass's rows holding every step-th column.
    const bool interlaced = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7;
    for (int pass = 0; pass < (interlaced ? 7 : 1); ++pass) {
        const qint64 columns = interlaced ? PNG_PASS_COLS(width, pass) : width;
        const png_uint_32 rows = interlaced ? PNG_PASS_ROWS(height, pass) : height;
        if (columns == 0)
            continue;
        const qint64 start = interlaced ? PNG_PASS_START_COL(pass) : 0;
        const qint64 step = interlaced ? qint64(1) << PNG_PASS_COL_SHIFT(pass) : 1;
        for (png_uint_32 y = 0; y < rows; ++y) {
            png_read_row(png, r.row.data(), nullptr);
            if (scan)
                scanRow(r.row.data(), columns, start, step, r.span);
        }
    }
    png_read_end(png, info);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// The file is opened once, checked and read: a name swapped meanwhile cannot slip past the check.
bool readFile(const QString& path, Reading& r)
{
    QFile file;
    if (platform::OpenRegularFile(file, path) != platform::RegularFileOpen::Opened)
        return false;
    if (file.size() > kReadInOneGo) {
        if (!platform::PngLayoutFits(file) || !file.seek(0))
            return false;
        r.source = &file;
        r.readSource = readFromFile;
        return read(r);
    }
    QBuffer whole;
    whole.setData(file.readAll());
    if (file.error() != QFileDevice::NoError || !whole.open(QIODevice::ReadOnly) || !platform::PngLayoutFits(whole))
        return false;
    Bytes bytes{whole.data().constData(), whole.data().constData() + whole.data().size()};
    r.source = &bytes;
    r.readSource = readFromMemory;
    return read(r);
}

} // namespace

std::optional<PictureSides> ReadPictureSides(const QString& path, quint32 largestSide)
{
    Reading reading;
    reading.largestSide = largestSide;
    reading.rule = SideRule::OneAtMost;
    if (!readFile(path, reading))
        return std::nullopt;
    return reading.sides;
}

std::optional<ForegroundColumns> ReadForegroundColumns(const QString& path, quint32 largestSide)
{
    Reading reading;
    reading.largestSide = largestSide;
    reading.measure = true;
    if (!readFile(path, reading))
        return std::nullopt;
    return reading.span;
}

} // namespace editor
