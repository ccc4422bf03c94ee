// The figures shape_report prints for the real shapes and textures, against what an independent reader
// of these formats reports (../shared/testdata/msts/expected/, compared by the rules of its read-me).
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <cmath>
#include <ostream>
#include <gtest/gtest.h>

#include "support/test_data.h"

namespace {

QJsonObject readJson(const QByteArray& bytes, const QString& what)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << what.toStdString() << ": " << error.errorString().toStdString();
    return doc.object();
}

QJsonObject expectedFigures(const QString& relative)
{
    QFile file(sharedTestData(QStringLiteral("msts/expected/") + relative + QStringLiteral(".json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return readJson(file.readAll(), relative);
}

QJsonObject report(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(SHAPE_REPORT_PATH), arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return readJson(process.readAllStandardOutput(), arguments.join(QLatin1Char(' ')));
}

// Floats printed as doubles: equal when the expected value read as a 32-bit float is ours.
void expectSameFloat(const QJsonValue& ours, const QJsonValue& expected, const std::string& where)
{
    EXPECT_EQ(float(ours.toDouble()), float(expected.toDouble())) << where;
}

// Within 1e-5 of the expected value's size (small values, printed to six places, within 1e-5).
void expectClose(const QJsonArray& ours, const QJsonArray& expected, const std::string& where)
{
    ASSERT_EQ(ours.size(), expected.size()) << where;
    for (int i = 0; i < expected.size(); ++i) {
        const double e = expected.at(i).toDouble();
        EXPECT_NEAR(ours.at(i).toDouble(), e, 1e-5 * std::max(1.0, std::fabs(e))) << where << " [" << i << "]";
    }
}

void expectSameShape(const QJsonObject& ours, const QJsonObject& expected, const std::string& name)
{
    for (const char* key : {"info", "numLODs", "nTextures", "frameCount", "animNodeCount", "lods", "counts",
                            "shaderFlags", "matrixNames", "vtxStates", "primStates", "levels", "animNodes"})
        EXPECT_EQ(ours.value(QLatin1String(key)), expected.value(QLatin1String(key))) << name << ": " << key;

    const QJsonArray sphere = ours.value(QLatin1String("sphere")).toArray();
    const QJsonArray wantSphere = expected.value(QLatin1String("sphere")).toArray();
    ASSERT_EQ(sphere.size(), wantSphere.size()) << name;
    for (int i = 0; i < sphere.size(); ++i)
        expectSameFloat(sphere.at(i), wantSphere.at(i), name + " sphere");

    const QJsonObject box = ours.value(QLatin1String("boundingBox")).toObject();
    const QJsonObject wantBox = expected.value(QLatin1String("boundingBox")).toObject();
    EXPECT_EQ(box.value(QLatin1String("lod")), wantBox.value(QLatin1String("lod"))) << name;
    expectClose(box.value(QLatin1String("min")).toArray(), wantBox.value(QLatin1String("min")).toArray(), name + " min");
    expectClose(box.value(QLatin1String("max")).toArray(), wantBox.value(QLatin1String("max")).toArray(), name + " max");

    const QJsonArray textures = ours.value(QLatin1String("textures")).toArray();
    const QJsonArray wantTextures = expected.value(QLatin1String("textures")).toArray();
    ASSERT_EQ(textures.size(), wantTextures.size()) << name;
    for (int i = 0; i < wantTextures.size(); ++i) {
        const QJsonObject want = wantTextures.at(i).toObject();
        if (!want.value(QLatin1String("usedByTexture")).toBool())
            continue;
        const QJsonObject got = textures.at(i).toObject();
        for (const char* key : {"name", "description", "width", "height", "loaded"})
            EXPECT_EQ(got.value(QLatin1String(key)), want.value(QLatin1String(key)))
                << name << " texture " << i << ": " << key;
    }

    const QJsonObject changed = ours.value(QLatin1String("animSample")).toObject().value(QLatin1String("changedNodeMatrices")).toObject();
    const QJsonObject wantChanged =
        expected.value(QLatin1String("animSample")).toObject().value(QLatin1String("changedNodeMatrices")).toObject();
    EXPECT_EQ(changed.keys(), wantChanged.keys()) << name;
    for (const QString& node : wantChanged.keys())
        expectClose(changed.value(node).toArray(), wantChanged.value(node).toArray(),
                    name + " node " + node.toStdString());
}

struct ShapeCase {
    const char* file;
};

// Names each case by its file in the test list rather than by the bytes of its pointer.
void PrintTo(const ShapeCase& shapeCase, std::ostream* out)
{
    *out << shapeCase.file;
}

class ShapeFigures : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeFigures, MatchTheIndependentReader)
{
    const QString relative = QString::fromLatin1(GetParam().file);
    SKIP_WITHOUT_SHARED_TESTDATA(QStringLiteral("msts/") + relative);
    const QJsonObject expected = expectedFigures(relative);
    ASSERT_FALSE(expected.isEmpty());
    const QJsonObject ours = report({sharedTestData(QStringLiteral("msts/") + relative), QStringLiteral("--search"),
                                     QStringLiteral("../textures/")});
    expectSameShape(ours, expected, relative.toStdString());
}

INSTANTIATE_TEST_SUITE_P(RealShapes, ShapeFigures,
                         ::testing::Values(ShapeCase{"ATSF804/ATSF804.s"}, ShapeCase{"graincar/us2graincar.s"},
                                           ShapeCase{"track/DK10f_A1tPnt5dLft_binary.s"},
                                           ShapeCase{"track/DK10f_A1tPnt5dLft_text.s"}));

TEST(ShapeFigures, WithoutTexturesEveryEntryIsNamedButNoneLoaded)
{
    const QString relative = QStringLiteral("ATSF804/ATSF804.s");
    SKIP_WITHOUT_SHARED_TESTDATA(QStringLiteral("msts/") + relative);
    const QJsonObject expected = expectedFigures(relative);
    const QJsonObject ours = report({sharedTestData(QStringLiteral("msts/") + relative), QStringLiteral("--no-ace")});
    EXPECT_EQ(ours.value(QLatin1String("info")).toString(), QString());
    const QJsonArray textures = ours.value(QLatin1String("textures")).toArray();
    const QJsonArray wantTextures = expected.value(QLatin1String("textures")).toArray();
    ASSERT_EQ(textures.size(), wantTextures.size());
    for (int i = 0; i < textures.size(); ++i) {
        EXPECT_EQ(textures.at(i).toObject().value(QLatin1String("name")),
                  wantTextures.at(i).toObject().value(QLatin1String("name")));
        EXPECT_FALSE(textures.at(i).toObject().value(QLatin1String("loaded")).toBool());
    }
}

// Every texture the expected set describes: exactly for plane textures, by alpha counts and channel
// means within 1.0 for DXT1 ones (decoders round blended colours differently).
TEST(TextureFigures, MatchTheIndependentReader)
{
    const QDir expectedRoot(sharedTestData(QStringLiteral("msts/expected")));
    if (!expectedRoot.exists())
        GTEST_SKIP() << "shared test data not present";
    int compared = 0;
    for (const QString& folder : expectedRoot.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QString& json : QDir(expectedRoot.filePath(folder)).entryList({QStringLiteral("*.ace.json")})) {
            const QString relative = folder + QLatin1Char('/') + json.chopped(5);
            SCOPED_TRACE(relative.toStdString());
            const QJsonObject want = expectedFigures(relative);
            const QJsonObject got = report({sharedTestData(QStringLiteral("msts/") + relative)});
            for (const char* key : {"flags", "width", "height", "channels", "refused"})
                EXPECT_EQ(got.value(QLatin1String(key)), want.value(QLatin1String(key))) << key;
            if (want.value(QLatin1String("refused")).toBool()) {
                ++compared;
                continue;
            }
            EXPECT_EQ(got.value(QLatin1String("description")), want.value(QLatin1String("description")));
            EXPECT_EQ(got.value(QLatin1String("pow2Size")), want.value(QLatin1String("pow2Size")));
            const QJsonObject rgba = got.value(QLatin1String("rgba")).toObject();
            const QJsonObject wantRgba = want.value(QLatin1String("rgba")).toObject();
            EXPECT_EQ(rgba.value(QLatin1String("alpha0")), wantRgba.value(QLatin1String("alpha0")));
            EXPECT_EQ(rgba.value(QLatin1String("alpha255")), wantRgba.value(QLatin1String("alpha255")));
            if (want.value(QLatin1String("description")).toString().startsWith(QLatin1String("DXT"))) {
                const QJsonArray mean = rgba.value(QLatin1String("meanRGBA")).toArray();
                const QJsonArray wantMean = wantRgba.value(QLatin1String("meanRGBA")).toArray();
                ASSERT_EQ(mean.size(), 4);
                for (int c = 0; c < 4; ++c)
                    EXPECT_NEAR(mean.at(c).toDouble(), wantMean.at(c).toDouble(), 1.0) << "channel " << c;
            } else {
                EXPECT_EQ(rgba.value(QLatin1String("sha1")), wantRgba.value(QLatin1String("sha1")));
            }
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
}

} // namespace
