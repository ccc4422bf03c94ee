#pragma once

#include <QImage>
#include <QString>

#include <ctime>
#include <sys/types.h>

#include "platform/d3d/d3d8.h"

// A picture file kept decoded between texture builds. The sky is built again, textures and all, at
// every initDefaults, which hosts call for every camera move (an export: every frame); reading and
// decoding its pictures each time is most of that work, and they hardly ever change.
namespace orbicam {

class DecodedPicture {
public:
    // A texture of the picture at path, with the results of D3DXCreateTextureFromFile. The file is
    // read and decoded again only when it is not the one read last time: another path, or another
    // file, size or modification time at it. A file that cannot be found is never kept.
    d3d::HRESULT createTexture(const d3d::Direct3DDevice8Ptr& device, const QString& path,
                               d3d::Direct3DTexture8Ptr* texture);

private:
    // Which file was read, as the system tells it apart.
    struct FileStamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = -1;
        timespec modified{};
        bool operator==(const FileStamp& other) const;
    };
    d3d::HRESULT load(const QString& path);

    QString path_;
    FileStamp stamp_;
    bool held_ = false;
    d3d::HRESULT result_ = d3d::D3D_OK;
    QImage picture_;
    bool alpha_ = false;
};

} // namespace orbicam
