#pragma once

#include "platform/component/member_table.h"
#include "viewport/model/device_shape.h"
#include "viewport/model/sf_model_interface.h"
#include "viewport/model/shape_upload.h"
#include "viewport/shape/shape_data.h"

// The shape-model class: one simulator shape, loaded by writing fileName and drawn on the device the
// host hands over.
namespace orbicam {

class sfModel final : public _sfModel {
public:
    explicit sfModel(platform::component::ServerModule* module = nullptr);
    ~sfModel() override;

    d3d::Direct3DDevice8Ptr d3dd() const override { return device_; }
    void d3dd(const d3d::Direct3DDevice8Ptr& device) override { device_ = device; }
    QString textureSearchPath() const override { return textureSearchPath_; }
    void textureSearchPath(const QString& path) override { textureSearchPath_ = path; }
    d3d::Direct3DTexture8Ptr loadAce(const QString& fName, qint32 doNotUse = kNoTextureEntry) override;
    qint32 readFile(const QString& fName, QByteArray& bData) override;
    QString fileName() const override { return fileName_; }
    void fileName(const QString& path) override;
    void showModel(qint32 lod = kFirstLod, float animTime = kNoAnimation) override;
    float lodRange(qint32 lod) override;
    qint32 lodPolys(qint32 lod) override;
    qint32 lodPrims(qint32 lod) override;
    qint32 numLODs() const override { return shape_.numLODs(); }
    void setMatrix(const d3d::D3DMATRIX& m) override { world_ = m; }
    void getSphere(float& x, float& y, float& z, float& rad) override;
    bool defaultRender(qint32 lod = kFirstLod, qint32 colour = kDefaultRenderColour) override;
    QString info() const override { return info_; }
    qint32 nTextures() const override { return shape_.numTextures(); }
    void getTexInfo(qint32 Index, QString& Desc, QString& fmt, qint32& width, qint32& height, bool& loaded) override;
    void ResetState() override;
    void setTexture(qint32 Index, const d3d::Direct3DTexture8Ptr& tx) override;
    d3d::Direct3DTexture8Ptr getTexture(qint32 Index) override;
    bool force16BitTexture() const override { return force16BitTexture_; }
    void force16BitTexture(bool force) override { force16BitTexture_ = force; }
    void getBoundingBox(float& minX, float& minY, float& minZ, float& maxX, float& maxY, float& maxZ,
                        qint32 lod = kFirstLodFromZero) override;
    void triggerAnim(const QString& node, float rate) override;
    bool loadAceFiles() const override { return loadAceFiles_; }
    void loadAceFiles(bool load) override { loadAceFiles_ = load; }
    void shareTextures(const Ref<_sfModel>& m) override;

    QVariant Invoke(const QString& name, int kind, const QVariantList& args) override;
    bool Supports(const QUuid& iid) const override;

    // For programs linked with the library (reports, tests): the parsed shape, what the device holds
    // of it, and a node's matrix with its animation applied (animTime below 0: the static pose).
    const ShapeData& shape() const { return shape_; }
    const DeviceShape& onDevice() const { return onDevice_; }
    ShapeMatrix nodeMatrix(int node, float animTime) const;

private:
    void loadShapeFile();
    void releaseStateBlocks();
    ShapeUploadSettings uploadSettings() const;

    d3d::D3DX8Ptr d3dx_;
    d3d::Direct3DDevice8Ptr device_;
    d3d::D3DCAPS8 caps_{};
    QString textureSearchPath_;
    bool force16BitTexture_ = false;
    bool loadAceFiles_ = true;
    QString fileName_;
    QString info_;
    d3d::D3DXMATRIX world_;
    ShapeData shape_;
    DeviceShape onDevice_;
};

// The model's interface in slot order, each member bound to the C++ member of the same name.
const platform::component::MemberTable<sfModel>& sfModelMembers();

} // namespace orbicam
