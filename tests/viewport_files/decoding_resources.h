#pragma once

// Shape resources without a device: textures are found and decoded as loadAce does, and a slot
// holds an empty texture object for each image that decoded; every call is logged.

#include <QString>
#include <QStringList>

#include "viewport/shape/shape_binary.h"

namespace viewport_files {

class DecodingResources : public orbicam::ShapeResources {
public:
    explicit DecodingResources(QString textureSearchPath = {}) : searchPath_(std::move(textureSearchPath)) {}

    orbicam::ShapeError loadTexture(const QString& imageName, orbicam::TextureEntry& entry,
                                    orbicam::TextureSlot& slot) override;
    orbicam::ShapeError createVertexBuffer(orbicam::SubObject& subObject) override;
    orbicam::ShapeError createIndexBuffer(orbicam::Trilist& trilist) override;

    QStringList calls;
    // Makes the nth call (counted from 0) fail like a device out of memory.
    int failAt = -1;

private:
    orbicam::ShapeError next(const QString& call);

    QString searchPath_;
};

} // namespace viewport_files
