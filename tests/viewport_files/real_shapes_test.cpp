// The binary shapes of the shared test data, plain and compressed, against the figures an
// independent reader gives for them.

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>

#include "msts_files.h"
#include "support/d3d/recording_device.h"
#include "viewport/model/shape_upload.h"
#include "viewport/shape/shape_binary.h"
#include "viewport/shape/sim_file.h"

using namespace orbicam;
using namespace viewport_files;

namespace {

QByteArray vertexBytes(const SubObject& subObject)
{
    return QByteArray(reinterpret_cast<const char*>(subObject.vertices.data()),
                      qsizetype(subObject.vertices.size() * sizeof(ModelVertex)));
}

QByteArray indexBytes(const SubObject& subObject)
{
    return QByteArray(reinterpret_cast<const char*>(subObject.indices.data()),
                      qsizetype(subObject.indices.size() * sizeof(quint16)));
}

QJsonArray ints(std::initializer_list<qint64> values)
{
    QJsonArray array;
    for (qint64 v : values)
        array.append(v);
    return array;
}

// Loads like the model does: from the shape's own folder, textures also searched in ..\textures\,
// onto a device that records.
struct LoadedShape {
    qint32 rc = 0;
    QByteArray data;
    ShapeData model;
    DeviceShape onDevice;
    ShapeError error;
};

LoadedShape loadShape(const QString& path)
{
    LoadedShape loaded;
    QString info;
    loaded.rc = readFile(path, loaded.data, info);
    const QString before = QDir::currentPath();
    QDir::setCurrent(QFileInfo(path).absolutePath());
    loaded.error = parseBinaryShape(loaded.data, loaded.model);
    if (loaded.error.ok()) {
        const d3d::Direct3DDevice8Ptr device = d3d::CreateRecordingDevice(16, 16, false);
        d3d::D3DCAPS8 caps;
        device->GetDeviceCaps(&caps);
        ShapeUploadSettings settings;
        settings.textures.textureSearchPath = QStringLiteral("..\\textures\\");
        loaded.error = uploadShape(device, caps, settings, loaded.model, loaded.onDevice, info);
    }
    QDir::setCurrent(before);
    return loaded;
}

void expectLevels(const ShapeData& model, const QJsonArray& levels)
{
    ASSERT_EQ(model.numLODs(), levels.size());
    for (int k = 0; k < model.numLODs(); ++k) {
        SCOPED_TRACE("level " + std::to_string(k));
        const DistanceLevel& level = model.levels[k];
        const QJsonObject expected = levels[k].toObject();
        EXPECT_EQ(level.selection, expected[QStringLiteral("selection")].toDouble());
        EXPECT_EQ(level.triangleCount(), expected[QStringLiteral("triangleCount")].toInt());
        QJsonArray hierarchy;
        for (qint32 parent : level.hierarchy)
            hierarchy.append(parent);
        EXPECT_EQ(hierarchy, expected[QStringLiteral("hierarchy")].toArray());
        const QJsonArray subObjects = expected[QStringLiteral("subObjects")].toArray();
        ASSERT_EQ(level.subObjectCount(), subObjects.size());
        for (int s = 0; s < level.subObjectCount(); ++s) {
            SCOPED_TRACE("sub-object " + std::to_string(s));
            const SubObject& subObject = level.subObjects[s];
            const QJsonObject e = subObjects[s].toObject();
            EXPECT_EQ(subObject.flags, e[QStringLiteral("flags")].toInt());
            EXPECT_EQ(subObject.vertexCount(), e[QStringLiteral("vertexCount")].toInt());
            EXPECT_EQ(subObject.primitiveCount, e[QStringLiteral("primitiveCount")].toInt());
            EXPECT_EQ(subObject.trilistCount(), e[QStringLiteral("trilistCount")].toInt());
            QJsonArray trilists;
            for (const Trilist& t : subObject.trilists)
                trilists.append(ints({t.indexCount, t.minIndex, t.maxIndex, t.primState}));
            EXPECT_EQ(trilists, e[QStringLiteral("trilists")].toArray());
            EXPECT_EQ(sha1Hex(vertexBytes(subObject)), e[QStringLiteral("vertexBufferSha1")].toString());
            EXPECT_EQ(sha1Hex(indexBytes(subObject)), e[QStringLiteral("indexBuffersSha1")].toString());
        }
    }
}

void expectShape(const QString& relative)
{
    if (mstsFolder().isEmpty())
        GTEST_SKIP() << "shared test data absent";
    const QJsonObject expected = expectedFor(relative);
    const LoadedShape loaded = loadShape(QDir(mstsFolder()).filePath(relative));
    const QJsonObject read = expected[QStringLiteral("readFile")].toObject();
    ASSERT_EQ(loaded.rc, read[QStringLiteral("rc")].toInt());
    EXPECT_EQ(loaded.data.size(), read[QStringLiteral("dataLength")].toInteger());
    ASSERT_TRUE(loaded.error.ok()) << loaded.error.info().toStdString();
    const ShapeData& model = loaded.model;

    const QJsonObject counts = expected[QStringLiteral("counts")].toObject();
    EXPECT_EQ(model.numPoints(), counts[QStringLiteral("points")].toInt());
    EXPECT_EQ(model.numNormals(), counts[QStringLiteral("normals")].toInt());
    EXPECT_EQ(model.numUVPoints(), counts[QStringLiteral("uvPoints")].toInt());
    EXPECT_EQ(model.numMatrices(), counts[QStringLiteral("matrices")].toInt());
    EXPECT_EQ(qint64(model.shaderFlags.size()), counts[QStringLiteral("shaders")].toInt());
    EXPECT_EQ(qint64(model.slotImages.size()), counts[QStringLiteral("textureSlots")].toInt());
    EXPECT_EQ(qint64(model.vtxStates.size()), counts[QStringLiteral("vtxStates")].toInt());
    EXPECT_EQ(qint64(model.primStates.size()), counts[QStringLiteral("primStates")].toInt());

    QJsonArray sphere = ints({});
    for (float v : {model.sphere.x, model.sphere.y, model.sphere.z, model.sphere.radius})
        sphere.append(double(v));
    EXPECT_EQ(sphere, expected[QStringLiteral("sphere")].toArray());

    QJsonArray shaderFlags, matrixNames, vtxStates, primStates;
    for (quint32 flags : model.shaderFlags)
        shaderFlags.append(qint64(flags));
    for (const QString& name : model.matrixNames)
        matrixNames.append(name);
    for (const VtxState& s : model.vtxStates)
        vtxStates.append(ints({s.matrixIndex, s.lightMaterial}));
    for (const PrimState& s : model.primStates)
        primStates.append(ints({s.shader, s.texture, s.vtxState, s.alphaTestMode}));
    EXPECT_EQ(shaderFlags, expected[QStringLiteral("shaderFlags")].toArray());
    EXPECT_EQ(matrixNames, expected[QStringLiteral("matrixNames")].toArray());
    EXPECT_EQ(vtxStates, expected[QStringLiteral("vtxStates")].toArray());
    EXPECT_EQ(primStates, expected[QStringLiteral("primStates")].toArray());

    EXPECT_EQ(model.numTextures(), expected[QStringLiteral("nTextures")].toInt());
    const QJsonArray textures = expected[QStringLiteral("textures")].toArray();
    ASSERT_EQ(model.numTextures(), textures.size());
    for (int i = 0; i < model.numTextures(); ++i) {
        const QJsonObject e = textures[i].toObject();
        if (!e[QStringLiteral("usedByTexture")].toBool())
            continue;
        SCOPED_TRACE("texture entry " + std::to_string(i));
        const TextureEntry& entry = model.textureTable[i];
        EXPECT_EQ(entry.name, e[QStringLiteral("name")].toString());
        EXPECT_EQ(entry.description, e[QStringLiteral("description")].toString());
        EXPECT_EQ(entry.width, e[QStringLiteral("width")].toInt());
        EXPECT_EQ(entry.height, e[QStringLiteral("height")].toInt());
        EXPECT_EQ(entry.textureIndex, e[QStringLiteral("textureIndex")].toInt());
        EXPECT_EQ(loaded.onDevice.textures.at(entry.textureIndex) != nullptr, e[QStringLiteral("loaded")].toBool());
    }

    expectLevels(model, expected[QStringLiteral("levels")].toArray());

    EXPECT_EQ(model.frameCount, expected[QStringLiteral("frameCount")].toInt());
    EXPECT_EQ(model.frameRate, expected[QStringLiteral("frameRate")].toInt());
    QJsonArray nodes;
    for (const AnimNode& node : model.animNodes) {
        QJsonArray controllers;
        for (const AnimController& c : node.controllers)
            controllers.append(ints({c.type, qint64(c.keys.size())}));
        nodes.append(QJsonObject{{QStringLiteral("name"), node.name},
                                 {QStringLiteral("notTimeAnimated"), node.notTimeAnimated},
                                 {QStringLiteral("controllers"), controllers}});
    }
    EXPECT_EQ(nodes.size(), expected[QStringLiteral("animNodeCount")].toInt());
    EXPECT_EQ(nodes, expected[QStringLiteral("animNodes")].toArray());
}

TEST(RealShapes, CompressedLocomotiveWithTexturesInItsFolder)
{
    expectShape(QStringLiteral("ATSF804/ATSF804.s"));
}

TEST(RealShapes, PlainWagonWithTextureNamesInAnotherCase)
{
    expectShape(QStringLiteral("graincar/us2graincar.s"));
}

TEST(RealShapes, CompressedTrackWithAnimationsAndMissingTextures)
{
    expectShape(QStringLiteral("track/DK10f_A1tPnt5dLft_binary.s"));
}

TEST(RealShapes, TextShapeIsHandedOnFromByte16Unchanged)
{
    if (mstsFolder().isEmpty())
        GTEST_SKIP() << "shared test data absent";
    const QString path = QDir(mstsFolder()).filePath(QStringLiteral("track/DK10f_A1tPnt5dLft_text.s"));
    const QJsonObject expected = expectedFor(QStringLiteral("track/DK10f_A1tPnt5dLft_text.s"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    QByteArray data;
    QString info;
    EXPECT_EQ(readFile(path, data, info), 0);
    EXPECT_EQ(data.size(), expected[QStringLiteral("readFile")].toObject()[QStringLiteral("dataLength")].toInteger());
    EXPECT_EQ(data, whole.mid(16));
}

} // namespace
