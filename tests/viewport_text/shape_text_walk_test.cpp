// Text shapes through the binary walk: the converted stream must give the model the binary form
// gives.
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "support/raw_bytes.h"
#include "support/test_data.h"
#include "viewport/shape/shape_binary.h"
#include "viewport/shape/shape_text.h"
#include "viewport/shape/sim_file.h"

using namespace orbicam;

namespace {

// The model's figures, section by section, as bytes to compare.
std::vector<std::pair<std::string, QByteArray>> figures(const ShapeData& m)
{
    std::vector<std::pair<std::string, QByteArray>> out;
    auto add = [&out](const std::string& name, const QByteArray& bytes) { out.emplace_back(name, bytes); };
    add("points", bytesOf(m.points));
    add("normals", bytesOf(m.normals));
    add("uvPoints", bytesOf(m.uvPoints));
    add("matrices", bytesOf(m.matrices));
    QByteArray names;
    for (const QString& name : m.matrixNames)
        names += name.toUtf8() + '\n';
    for (const TextureEntry& e : m.textureTable)
        names += e.name.toUtf8() + ' ' + QByteArray::number(e.textureIndex) + '\n';
    for (const AnimNode& node : m.animNodes)
        names += node.name.toUtf8() + (node.notTimeAnimated ? " static\n" : "\n");
    add("names", names);
    add("shaderFlags", bytesOf(m.shaderFlags));
    add("vtxStates", bytesOf(m.vtxStates));
    QByteArray primStates;
    for (const PrimState& p : m.primStates)
        primStates += QByteArray::number(p.shader) + ' ' + QByteArray::number(p.texture) + ' '
            + QByteArray::number(p.zBias) + ' ' + QByteArray::number(p.vtxState) + ' '
            + QByteArray::number(p.alphaTestMode) + '\n';
    add("primStates", primStates);
    for (std::size_t k = 0; k < m.levels.size(); ++k) {
        const DistanceLevel& level = m.levels[k];
        const std::string at = "level " + std::to_string(k);
        add(at, QByteArray::number(level.selection) + ' ' + QByteArray::number(level.triangleCount()) + ' '
                    + bytesOf(level.hierarchy).toHex());
        for (std::size_t s = 0; s < level.subObjects.size(); ++s) {
            const SubObject& sub = level.subObjects[s];
            QByteArray trilists = QByteArray::number(sub.flags) + ' ' + QByteArray::number(sub.primitiveCount);
            for (const Trilist& t : sub.trilists)
                trilists += ' ' + QByteArray::number(t.primState) + ':' + bytesOf(sub.indicesOf(t)).toHex();
            add(at + " sub-object " + std::to_string(s) + " vertices", bytesOf(sub.vertices));
            add(at + " sub-object " + std::to_string(s) + " trilists", trilists);
        }
    }
    QByteArray animation = QByteArray::number(m.frameCount) + ' ' + QByteArray::number(m.frameRate);
    for (const AnimNode& node : m.animNodes)
        for (const AnimController& c : node.controllers)
            animation += ' ' + QByteArray::number(c.type) + ':' + bytesOf(c.keys).toHex();
    add("animation", animation);
    add("sphere", QByteArray(reinterpret_cast<const char*>(&m.sphere), sizeof m.sphere));
    return out;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Converts and walks the data of a text shape file.
ShapeError loadText(const QByteArray& file, ShapeData& model)
{
    QByteArray binary;
    ShapeError error;
    if (!convertTextShape(file.mid(kSimFileHeaderSize), binary, error))
        return error;
    return parseBinaryShape(binary, model);
}

QByteArray tinyTriangle()
{
    return readAll(QStringLiteral(TEXT_SHAPE_SEEDS "/tiny_triangle.s"));
}

} // namespace

TEST(TextShapeWalk, TinyShapeGivesItsModel)
{
    const QByteArray file = tinyTriangle();
    ASSERT_FALSE(file.isEmpty());
    ShapeData model;
    const ShapeError error = loadText(file, model);
    ASSERT_TRUE(error.ok()) << error.info().toStdString();
    EXPECT_EQ(model.numPoints(), 3);
    EXPECT_EQ(model.numMatrices(), 1);
    EXPECT_EQ(model.matrixNames, std::vector<QString>{QStringLiteral("MAIN")});
    EXPECT_EQ(model.shaderFlags, std::vector<quint32>{ShaderTex | ShaderDiff});
    ASSERT_EQ(model.numTextures(), 1);
    EXPECT_EQ(model.textureTable[0].name, QStringLiteral("\"tex.ace\""));  // quotes are kept
    EXPECT_EQ(model.sphere.radius, 1.5f);
    ASSERT_EQ(model.numLODs(), 1);
    EXPECT_EQ(model.levels[0].selection, 200.0f);
    EXPECT_EQ(model.levels[0].triangleCount(), 1);
    ASSERT_EQ(model.levels[0].subObjectCount(), 1);
    const SubObject& sub = model.levels[0].subObjects[0];
    EXPECT_EQ(sub.flags, 0x400);
    EXPECT_EQ(sub.vertexCount(), 3);
    ASSERT_EQ(sub.trilistCount(), 1);
    EXPECT_EQ(bytesOf(sub.indicesOf(sub.trilists[0])), bytesOf(std::vector<quint16>{0, 1, 2}));
    EXPECT_EQ(sub.vertices[2].y, 1.0f);
    EXPECT_EQ(model.frameCount, 2);
    ASSERT_EQ(model.animNodes.size(), 1u);
    ASSERT_EQ(model.animNodes[0].controllers.size(), 2u);
    EXPECT_EQ(model.animNodes[0].controllers[1].type, kLinearPosController);
    EXPECT_EQ(model.animNodes[0].controllers[1].keys[1].y, 1.0f);
}

TEST(TextShapeWalk, CountsBeyondWhatFollowsEndTheWalkWithAnError)
{
    const QByteArray file = tinyTriangle();
    ASSERT_FALSE(file.isEmpty());
    // Counts are values to the conversion; the walk meets them.
    const struct {
        const char* from;
        const char* to;
    } cases[] = {
        {"points ( 3", "points ( 2000000000"},
        {"vertices ( 3", "vertices ( 65535"},
        {"vertex_idxs ( 3 0 1 2 )", "vertex_idxs ( 1000000 0 1 2 )"},
        {"anim_nodes ( 1", "anim_nodes ( 99999999"},
    };
    for (const auto& c : cases) {
        QString text(reinterpret_cast<const QChar*>(file.constData()), file.size() / 2);
        ASSERT_TRUE(text.contains(QLatin1String(c.from))) << c.from;
        text.replace(QLatin1String(c.from), QLatin1String(c.to));
        const QByteArray damaged(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        QByteArray binary;
        ShapeError error;
        ASSERT_TRUE(convertTextShape(damaged.mid(kSimFileHeaderSize), binary, error)) << c.to;
        ShapeData model;
        error = parseBinaryShape(binary, model);
        EXPECT_FALSE(error.ok()) << c.to;
        EXPECT_TRUE(error.info().startsWith(QLatin1String("Error "))) << error.info().toStdString();
    }
}

TEST(TextShapeWalk, TrackShapeGivesTheFiguresOfItsBinaryForm)
{
    const QString text = QStringLiteral("msts/track/DK10f_A1tPnt5dLft_text.s");
    const QString binary = QStringLiteral("msts/track/DK10f_A1tPnt5dLft_binary.s");
    SKIP_WITHOUT_SHARED_TESTDATA(text);
    SKIP_WITHOUT_SHARED_TESTDATA(binary);

    ShapeData fromText;
    const ShapeError textError = loadText(readAll(sharedTestData(text)), fromText);
    ASSERT_TRUE(textError.ok()) << textError.info().toStdString();

    QByteArray data;
    QString info;
    ASSERT_EQ(readFile(sharedTestData(binary), data, info), 0) << info.toStdString();
    ShapeData fromBinary;
    const ShapeError binaryError = parseBinaryShape(data, fromBinary);
    ASSERT_TRUE(binaryError.ok()) << binaryError.info().toStdString();

    const auto a = figures(fromText);
    const auto b = figures(fromBinary);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].first, b[i].first);
        EXPECT_TRUE(a[i].second == b[i].second) << a[i].first << " differs";
    }

    // And the figures an independent reader gives for the text form.
    const QJsonObject expected = QJsonDocument::fromJson(
        readAll(sharedTestData(QStringLiteral("msts/expected/track/DK10f_A1tPnt5dLft_text.s.json")))).object();
    if (expected.isEmpty())
        return;
    EXPECT_EQ(fromText.numLODs(), expected[QStringLiteral("numLODs")].toInt());
    EXPECT_EQ(fromText.numTextures(), expected[QStringLiteral("nTextures")].toInt());
    EXPECT_EQ(fromText.frameCount, expected[QStringLiteral("frameCount")].toInt());
    EXPECT_EQ(qint64(fromText.animNodes.size()), expected[QStringLiteral("animNodeCount")].toInt());
    const QJsonArray sphere = expected[QStringLiteral("sphere")].toArray();
    ASSERT_EQ(sphere.size(), 4);
    EXPECT_EQ(fromText.sphere.x, float(sphere[0].toDouble()));
    EXPECT_EQ(fromText.sphere.radius, float(sphere[3].toDouble()));
}
