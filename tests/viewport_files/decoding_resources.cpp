/*
 * Stands in for the device during shape loading. Every request is logged in calls as text, and the
 * request whose position in calls equals failAt returns error 380 instead of succeeding. Textures
 * are found and decoded from real ACE files to fill in their description and size, but the slot
 * gets a texture with no device object.
 */
#include "decoding_resources.h"

#include "viewport/shape/ace_file.h"
#include "viewport/shape/sim_file.h"
#include "viewport/model/texture_upload.h"

using namespace orbicam;

namespace viewport_files {

ShapeError DecodingResources::next(const QString& call)
{
    calls.append(call);
    // After the append, size - 1 is this request's zero-based index.
    if (calls.size() - 1 == failAt)
        return ShapeError{380, QStringLiteral("Out of video memory"), -1};
    return {};
}

ShapeError DecodingResources::loadTexture(const QString& imageName, TextureEntry& entry, TextureSlot& slot)
{
    const ShapeError error = next(QStringLiteral("texture ") + imageName);
    if (!error.ok())
        return error;
    const QString path = findAceFile(imageName, searchPath_);
    QByteArray data;
    QString info;
    // A missing, unreadable or undecodable file is not an error here: the entry is left as it was
    // and loading goes on.
    if (path.isEmpty() || readFile(path, data, info) != 0)
        return {};
    const AceImage image = decodeAce(data);
    if (image.status != AceStatus::Decoded)
        return {};
    entry.description = image.description;
    entry.width = image.width;
    entry.height = image.height;
    slot = std::make_shared<ShapeTexture>(nullptr);
    return {};
}

ShapeError DecodingResources::createVertexBuffer(SubObject& subObject)
{
    return next(QStringLiteral("vertices %1").arg(subObject.vertexCount()));
}

ShapeError DecodingResources::createIndexBuffer(Trilist& trilist)
{
    return next(QStringLiteral("indices %1").arg(trilist.indexCount()));
}

} // namespace viewport_files
