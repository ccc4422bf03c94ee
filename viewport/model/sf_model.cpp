#include "viewport/model/sf_model.h"

#include "platform/component/component_error.h"
#include "viewport/model/model_animation.h"
#include "viewport/model/model_levels.h"
#include "viewport/model/model_render.h"

namespace orbicam {

namespace pc = platform::component;
using namespace d3d;

sfModel::sfModel(pc::ServerModule* module) : _sfModel(module), d3dx_(D3DX8::Create())
{
    D3DXMatrixIdentity(&world_);
}

sfModel::~sfModel()
{
    // State blocks live on the device: delete them while it is still held, then the shape's
    // textures and buffers, then the device itself.
    releaseStateBlocks();
    onDevice_ = DeviceShape();
    shape_ = ShapeData();
    device_.reset();
    d3dx_.reset();
}

bool sfModel::Supports(const QUuid& iid) const
{
    return iid == _sfModel::IID || _sfModel::Supports(iid);
}

void sfModel::releaseStateBlocks()
{
    orbicam::releaseStateBlocks(device_.get(), onDevice_);
}

void sfModel::showModel(qint32 lod, float animTime)
{
    if (lod < 1 || lod > shape_.numLODs())
        return;
    if (!device_)
        pc::raise(pc::kErrObjectNotSet);
    drawLevel(*device_, shape_, onDevice_, world_, lod, animTime);
}

bool sfModel::defaultRender(qint32 lod, qint32 colour)
{
    if (!device_)
        pc::raise(pc::kErrObjectNotSet);
    if (FAILED(device_->TestCooperativeLevel()))
        return false;
    device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, D3DCOLOR(colour), 1.0f, 0);
    device_->BeginScene();
    showModel(lod, -1.0f);
    device_->EndScene();
    device_->Present(nullptr, nullptr, nullptr, nullptr);
    return true;
}

float sfModel::lodRange(qint32 lod)
{
    return orbicam::lodRange(shape_, lod);
}

qint32 sfModel::lodPolys(qint32 lod)
{
    return orbicam::lodPolys(shape_, lod);
}

qint32 sfModel::lodPrims(qint32 lod)
{
    return orbicam::lodPrims(shape_, lod);
}

void sfModel::getSphere(float& x, float& y, float& z, float& rad)
{
    x = shape_.sphere.x;
    y = shape_.sphere.y;
    z = shape_.sphere.z;
    rad = shape_.sphere.radius;
}

void sfModel::getBoundingBox(float& minX, float& minY, float& minZ, float& maxX, float& maxY, float& maxZ, qint32 lod)
{
    const BoundingBox box = boundingBox(shape_, lod);
    minX = box.minX;
    minY = box.minY;
    minZ = box.minZ;
    maxX = box.maxX;
    maxY = box.maxY;
    maxZ = box.maxZ;
}

void sfModel::ResetState()
{
    forgetStateBlocks(onDevice_);
}

void sfModel::triggerAnim(const QString&, float)
{
    // Published, but animations play only through showModel's time.
}

ShapeMatrix sfModel::nodeMatrix(int node, float animTime) const
{
    return nodeMatrixAt(shape_, node, animTime);
}

// Texture slots: an entry per image names the slot that holds its texture.

void sfModel::getTexInfo(qint32 Index, QString& Desc, QString& fmt, qint32& width, qint32& height, bool& loaded)
{
    if (Index < 0 || Index >= shape_.numTextures())
        return;
    const TextureEntry& entry = shape_.textureTable[size_t(Index)];
    Desc = entry.name;
    fmt = entry.description;
    width = entry.width;
    height = entry.height;
    loaded = getTexture(Index) != nullptr;
}

d3d::Direct3DTexture8Ptr sfModel::getTexture(qint32 Index)
{
    if (Index < 0 || Index >= shape_.numTextures())
        return {};
    const qint32 slot = shape_.textureTable[size_t(Index)].textureIndex;
    if (slot < 0 || size_t(slot) >= onDevice_.textures.size())
        return {};
    return onDevice_.textures[size_t(slot)];
}

void sfModel::setTexture(qint32 Index, const d3d::Direct3DTexture8Ptr& tx)
{
    if (Index < 0 || Index >= shape_.numTextures())
        return;
    const qint32 slot = shape_.textureTable[size_t(Index)].textureIndex;
    if (slot < 0 || size_t(slot) >= onDevice_.textures.size())
        return;
    // Only this slot changes: slots that shared the old texture keep it.
    onDevice_.textures[size_t(slot)] = tx;
    releaseStateBlocks();
}

void sfModel::shareTextures(const Ref<_sfModel>& m)
{
    for (qint32 i = 0; i < nTextures(); ++i) {
        if (!m)
            pc::raise(pc::kErrObjectNotSet);
        setTexture(i, m->getTexture(i));
    }
}

} // namespace orbicam
