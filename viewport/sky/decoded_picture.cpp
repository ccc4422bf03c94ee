/*
 * Keeps one picture decoded between calls. load reads the file through D3DXLoadImageFile only when
 * the path or the file's stat stamp differs from the last kept read, and createTexture makes a
 * device texture from whatever load left in picture_.
 */
#include "viewport/sky/decoded_picture.h"

#include <QFile>

#include <sys/stat.h>

namespace orbicam {

using namespace d3d;

bool DecodedPicture::FileStamp::operator==(const FileStamp& other) const
{
    // Nanoseconds are compared too, so a rewrite within the same second is still noticed.
    return device == other.device && inode == other.inode && size == other.size
        && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

HRESULT DecodedPicture::createTexture(const Direct3DDevice8Ptr& device, const QString& path,
                                      Direct3DTexture8Ptr* texture)
{
    if (!texture)
        return D3DERR_INVALIDCALL;
    texture->reset();
    if (!device || path.isEmpty())
        return D3DERR_INVALIDCALL;
    const HRESULT hr = load(path);
    return FAILED(hr) ? hr : D3DXCreateTextureFromImage(device, picture_, alpha_, texture);
}

HRESULT DecodedPicture::load(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        // A file stat cannot see is read on every call and never kept, since held_ is cleared.
        held_ = false;
        picture_ = QImage();
        return D3DXLoadImageFile(path, &picture_, &alpha_);
    }
    // Taken before the read: a file changed while it is read is read again next time.
    const FileStamp stamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
    if (held_ && path == path_ && stamp == stamp_)
        return result_;
    result_ = D3DXLoadImageFile(path, &picture_, &alpha_);
    path_ = path;
    stamp_ = stamp;
    held_ = true;
    return result_;
}

} // namespace orbicam
