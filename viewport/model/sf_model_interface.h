#pragma once

// The published shape-model interface. One object holds one simulator shape (.s, binary or text,
// plain or compressed) with its .ace textures, on the device the host hands over. Every member is
// reached through the function table below, or by name through Invoke, where out parameters come
// back as the list the call returns, and devices and textures travel as their handles in a QVariant.

#include <QByteArray>
#include <QString>
#include <QUuid>

#include "platform/component/dispatch.h"
#include "platform/d3d/d3d8.h"
#include "viewport/orbicam_ids.h"

namespace orbicam {

using platform::component::Ref;


class _sfModel : public platform::component::Dispatch {
public:
    static constexpr QUuid IID = kIID__sfModel;
    static constexpr int kVersionMajor = 1;
    static constexpr int kVersionMinor = 4;

    // Defaults of the optional arguments below, which calls by name take as well.
    static constexpr qint32 kNoTextureEntry = -1;         // loadAce describes no texture-table entry
    static constexpr qint32 kFirstLod = 1;                // showModel and defaultRender count levels from 1
    static constexpr float kNoAnimation = -1.0f;          // showModel draws the shape unanimated
    static constexpr qint32 kDefaultRenderColour = 0x4030; // defaultRender's clear colour, dark blue-green
    static constexpr qint32 kFirstLodFromZero = 0;        // getBoundingBox counts levels from 0

    // Members in their published order.
    virtual d3d::Direct3DDevice8Ptr d3dd() const = 0;
    virtual void d3dd(const d3d::Direct3DDevice8Ptr& device) = 0;
    virtual QString textureSearchPath() const = 0;
    virtual void textureSearchPath(const QString& path) = 0;
    virtual d3d::Direct3DTexture8Ptr loadAce(const QString& fName, qint32 doNotUse = kNoTextureEntry) = 0;
    virtual qint32 readFile(const QString& fName, QByteArray& bData) = 0;
    virtual QString fileName() const = 0;
    virtual void fileName(const QString& path) = 0;
    virtual void showModel(qint32 lod = kFirstLod, float animTime = kNoAnimation) = 0;
    virtual float lodRange(qint32 lod) = 0;
    virtual qint32 lodPolys(qint32 lod) = 0;
    virtual qint32 lodPrims(qint32 lod) = 0;
    virtual qint32 numLODs() const = 0;
    virtual void setMatrix(const d3d::D3DMATRIX& m) = 0;
    virtual void getSphere(float& x, float& y, float& z, float& rad) = 0;
    virtual bool defaultRender(qint32 lod = kFirstLod, qint32 colour = kDefaultRenderColour) = 0;
    virtual QString info() const = 0;
    virtual qint32 nTextures() const = 0;
    virtual void getTexInfo(qint32 Index, QString& Desc, QString& fmt, qint32& width, qint32& height,
                            bool& loaded) = 0;
    virtual void ResetState() = 0;
    virtual void setTexture(qint32 Index, const d3d::Direct3DTexture8Ptr& tx) = 0;
    virtual d3d::Direct3DTexture8Ptr getTexture(qint32 Index) = 0;
    virtual bool force16BitTexture() const = 0;
    virtual void force16BitTexture(bool force) = 0;
    virtual void getBoundingBox(float& minX, float& minY, float& minZ, float& maxX, float& maxY, float& maxZ,
                                qint32 lod = kFirstLodFromZero) = 0;
    virtual void triggerAnim(const QString& node, float rate) = 0;
    virtual bool loadAceFiles() const = 0;
    virtual void loadAceFiles(bool load) = 0;
    virtual void shareTextures(const Ref<_sfModel>& m) = 0;

protected:
    using Dispatch::Dispatch;
};

// A new model for callers linked with the library (others create it by ProgID). Defined beside the
// library's server module (orbicam_module.cpp), which counts it among its live objects.
Ref<_sfModel> newSfModel();

} // namespace orbicam
