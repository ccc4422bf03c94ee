#include "viewport/screenshot/screenshot_file.h"

#include <FreeImage.h>

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/regular_file.h"
#include "viewport/screenshot/screenshot_number.h"

namespace orbicam {
namespace {

// What a prefix adds to name a file: the three-digit number and the extension.
constexpr qsizetype kNumberAndExtensionBytes = 7; // "000.bmp"
constexpr int kDistinctNames = 1000;

// Releases a FreeImage bitmap on every path out.
struct Bitmap {
    FIBITMAP* dib = nullptr;
    explicit Bitmap(FIBITMAP* d) : dib(d) {}
    ~Bitmap()
    {
        if (dib)
            FreeImage_Unload(dib);
    }
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
};

struct MemoryStream {
    FIMEMORY* memory;
    MemoryStream() : memory(FreeImage_OpenMemory()) {}
    // Reads bytes, which outlive the stream.
    explicit MemoryStream(QByteArray& bytes)
        : memory(FreeImage_OpenMemory(reinterpret_cast<BYTE*>(bytes.data()), DWORD(bytes.size())))
    {
    }
    ~MemoryStream()
    {
        if (memory)
            FreeImage_CloseMemory(memory);
    }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
};

bool taken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

ScreenshotFolder lookUpScreenshotFolder(const QString& prefix)
{
    if (prefix.contains(QChar(0)))
        return ScreenshotFolder::LookUpFailed;
    const qsizetype slash = prefix.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : prefix.left(slash);
    const QByteArray folderName = QFile::encodeName(folder);
    struct stat info {};
    if (::stat(folderName.constData(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? ScreenshotFolder::Missing : ScreenshotFolder::LookUpFailed;
    if (!S_ISDIR(info.st_mode))
        return ScreenshotFolder::Missing;
    if (::access(folderName.constData(), R_OK | X_OK) != 0)
        return ScreenshotFolder::LookUpFailed;
    // The files' names must fit the folder's file system.
    const qsizetype fileNameBytes = QFile::encodeName(prefix.mid(slash + 1)).size() + kNumberAndExtensionBytes;
    const long nameMax = ::pathconf(folderName.constData(), _PC_NAME_MAX);
    if ((nameMax > 0 && fileNameBytes > nameMax)
        || QFile::encodeName(prefix).size() + kNumberAndExtensionBytes >= PATH_MAX)
        return ScreenshotFolder::LookUpFailed;
    return ScreenshotFolder::Present;
}

std::optional<std::int16_t> firstFreeScreenshotNumber(const QString& prefix, bool saveAsJpg)
{
    for (int n = 0; n < kDistinctNames; ++n) {
        const QString base = screenshotBaseName(prefix, std::int16_t(n));
        if (!taken(base + QStringLiteral(".bmp")) && !(saveAsJpg && taken(base + QStringLiteral(".jpg"))))
            return std::int16_t(n);
    }
    return std::nullopt;
}

bool BmpToJpeg(const QString& bmpPath, const QString& jpegPath, int quality)
{
    // Read here, from a regular file only: FreeImage would open whatever the name leads to.
    QByteArray source;
    if (platform::ReadRegularFile(bmpPath, source, nullptr, std::numeric_limits<DWORD>::max())
        != platform::RegularFileOpen::Opened)
        return false;
    const MemoryStream bmp(source);
    Bitmap bitmap(bmp.memory ? FreeImage_LoadFromMemory(FIF_BMP, bmp.memory, BMP_DEFAULT) : nullptr);
    if (!bitmap.dib)
        return false;
    const unsigned bpp = FreeImage_GetBPP(bitmap.dib);
    if (FreeImage_GetImageType(bitmap.dib) != FIT_BITMAP || (bpp != 24 && bpp != 32))
        return false;
    // JPEG holds no alpha: a 32-bit bitmap is written from its colour channels.
    Bitmap rgb(bpp == 32 ? FreeImage_ConvertTo24Bits(bitmap.dib) : nullptr);
    FIBITMAP* image = bpp == 32 ? rgb.dib : bitmap.dib;
    if (!image)
        return false;
    // Baseline (no JPEG_PROGRESSIVE), the quality given as the flag's low bits. Encoded in memory
    // first, so that only a whole JPEG reaches the file.
    MemoryStream stream;
    if (!stream.memory || !FreeImage_SaveToMemory(FIF_JPEG, image, stream.memory, quality & 0x7F))
        return false;
    BYTE* data = nullptr;
    DWORD size = 0;
    if (!FreeImage_AcquireMemory(stream.memory, &data, &size) || size == 0)
        return false;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    return platform::ReplaceFileAtomically(jpegPath, bytes);
}

} // namespace orbicam
