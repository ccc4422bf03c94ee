#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/converter/ts_view.h"
#include "scene_doubles.h"
#include "support/scripted_prompts.h"

using namespace converter;
using namespace converter_test;

namespace {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        shape = dir.filePath(QStringLiteral("Loco.s"));
        QFile file(shape);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        view.setViewer(&viewer);
    }

    // Places a model that loads, with the given animation step and group.
    TSViewObject& Place(const QString& id, int16_t group = 1, float step = 0)
    {
        view.LoadShapeInToViewer(id, shape, 0, 0, 0, 0, 0, 0, group);
        TSViewObject* object = view.Model(id);
        object->setAnimStep(step);
        return *object;
    }

    QStringList Draws() const { return log->calls.filter(QStringLiteral("showModel")); }

    QTemporaryDir dir;
    QString shape;
    RecordingViewer viewer;
    std::shared_ptr<ModelLog> log = std::make_shared<ModelLog>();
    TSView view{RecordingModels(log)};
};

void ExpectMatrix(const Matrix4& actual, const Matrix4& expected)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[size_t(i)], expected[size_t(i)], 1e-6) << "element " << i;
}

} // namespace

TEST_F(SceneTest, InitialiseStartsTheViewerOnGrey)
{
    view.Initialise();
    EXPECT_EQ(viewer.calls, QStringList({"Startup", "initDefaults", "BackColor c0c0c0"}));
    EXPECT_TRUE(view.FullyStarted());
    EXPECT_EQ(view.CameraMaxDist(), 100);

    TSView withoutViewer{RecordingModels(log)};
    withoutViewer.Initialise();
    EXPECT_FALSE(withoutViewer.FullyStarted());
}

TEST_F(SceneTest, EmptySceneStillClearsAFrame)
{
    view.ShowModels(TSView::kAllGroups);
    EXPECT_TRUE(viewer.calls.isEmpty()) << "nothing draws before Initialise";
    view.Initialise();
    viewer.calls.clear();
    view.ShowModels(TSView::kAllGroups);
    EXPECT_EQ(viewer.calls, QStringList({"beginScene", "endScene"}));

    viewer.calls.clear();
    viewer.canDraw = false;
    Place(QStringLiteral("a"));
    view.ShowModels(TSView::kAllGroups);
    EXPECT_EQ(viewer.calls, QStringList({"beginScene"})) << "a frame the device cannot draw is skipped";
    EXPECT_TRUE(Draws().isEmpty());
}

TEST_F(SceneTest, AnimationPhasesWrapForAllGroups)
{
    view.Initialise();
    TSViewObject& object = Place(QStringLiteral("a"), 1, 0.3f);
    for (int k = 0; k < 4; ++k)
        view.ShowModels(TSView::kAllGroups);
    EXPECT_EQ(Draws(), QStringList({"1: showModel 1 -1", "1: showModel 1 0.3", "1: showModel 1 0.6",
                                    "1: showModel 1 0.9"}));
    EXPECT_NEAR(object.AnimPercent(), 0.2, 1e-6);
    EXPECT_NEAR(view.AnimationSpeed(), 0.9, 1e-6);
}

TEST_F(SceneTest, OneGroupDrawsOnlyItsModelsAndRestartsTheirPhase)
{
    view.Initialise();
    TSViewObject& other = Place(QStringLiteral("a"), 1, 0.1f);
    TSViewObject& second = Place(QStringLiteral("b"), 2, 0.1f);
    second.setAnimPercent(0.95f);
    view.ShowModels(2);
    EXPECT_EQ(Draws(), QStringList({"2: showModel 1 0.95"}));
    EXPECT_EQ(second.AnimPercent(), 0) << "past the end the phase starts again at 0, not 0.05";
    EXPECT_EQ(other.AnimPercent(), 0);
}

TEST_F(SceneTest, LoadingPlacesTheModelAndSharesTexturesOfOneFile)
{
    view.LoadShapeInToViewer(QStringLiteral("first"), shape, 1, 2, 3, 0, 90, 0, 4, true, 5, 6, 7, 8);
    const QString sep = QDir::separator();
    EXPECT_EQ(log->calls, QStringList({"1: d3dd", "1: textureSearchPath .." + sep + "textures" + sep,
                                       "1: fileName " + shape}));
    EXPECT_EQ(view.LastLoadedId(), "1");
    TSViewObject* first = view.Model(QStringLiteral("FIRST"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ShapeGroup(), 4);
    EXPECT_TRUE(first->FlippedInGroup());
    EXPECT_EQ(first->AnimRate(), 5);
    EXPECT_EQ(first->AnimStep(), 0);
    EXPECT_EQ(first->Length(), 6);
    EXPECT_EQ(first->Width(), 7);
    EXPECT_EQ(first->Height(), 8);
    EXPECT_NEAR(first->R(), 1.5707963, 1e-6);
    ExpectMatrix(log->matrices.back(), RotationY(first->R()) * Translation(1, 2, 3));

    log->calls.clear();
    view.LoadShapeInToViewer(QStringLiteral("second"), shape, 0, 0, 0);
    EXPECT_EQ(log->calls.mid(2), QStringList({"2: loadAceFiles 0", "2: fileName " + shape,
                                              "2: shareTextures", "1: getTexture 0",
                                              "1: getTexture 1"}));
    EXPECT_EQ(view.LoadedShape(shape), "first");
    EXPECT_EQ(view.LastLoadedId(), "2");

    // A key the scene holds already is refused; the count is reported all the same.
    view.LoadShapeInToViewer(QStringLiteral("Second"), shape, 0, 0, 0);
    EXPECT_EQ(view.ModelCount(), 2);
    EXPECT_EQ(view.LastLoadedId(), "2");
}

TEST_F(SceneTest, LoadFailuresAreReportedAndNothingIsPlaced)
{
    view.LoadShapeInToViewer(QStringLiteral("a"), shape, 0, 0, 0);
    {
        ScriptedPromptsScope prompts;
        prompts->messageAnswers = {platform::vbOK, platform::vbOK};
        const QString missing = dir.filePath(QStringLiteral("gone.s"));
        view.LoadShapeInToViewer(QStringLiteral("b"), missing, 0, 0, 0);
        ASSERT_EQ(prompts->asked.size(), 2);
        EXPECT_EQ(prompts->asked[0].text, missing + " does not exist!");
        EXPECT_EQ(prompts->asked[0].title, "LoadShape");
        EXPECT_EQ(prompts->asked[0].style, platform::vbCritical);
        EXPECT_EQ(prompts->asked[1].text, "");
        EXPECT_EQ(prompts->asked[1].title, "Error Loading Shape");
        EXPECT_EQ(view.LastLoadedId(), "");
    }
    {
        ScriptedPromptsScope prompts;
        prompts->messageAnswers = {platform::vbOK};
        log->info = QStringLiteral("  Error - Invalid S File Format ");
        const QString other = dir.filePath(QStringLiteral("other.s"));
        QFile(other).open(QIODevice::WriteOnly);
        view.LoadShapeInToViewer(QStringLiteral("c"), other, 0, 0, 0);
        ASSERT_EQ(prompts->asked.size(), 1);
        EXPECT_EQ(prompts->asked[0].text, "Error - Invalid S File Format");
        EXPECT_EQ(prompts->asked[0].title, "Error Loading Shape");
    }
    EXPECT_EQ(view.ModelCount(), 1) << "the scene keeps its earlier models";
}

TEST_F(SceneTest, AnErrorInARenderPassIsShownOncePerPass)
{
    view.Initialise();
    Place(QStringLiteral("a"));
    log->drawFails = true;
    ScriptedPromptsScope prompts;
    prompts->messageAnswers = {platform::vbOK};
    viewer.calls.clear();
    view.ShowModels(TSView::kAllGroups);
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].text, "TSView.ShowModel() draw failed");
    EXPECT_EQ(viewer.calls, QStringList({"beginScene", "endScene"})) << "the frame is closed before the box";
}

TEST_F(SceneTest, CameraUpVectorLeansWithTheTilt)
{
    view.ResetCamera(0);
    view.setCamZ(-10);
    view.ResetCamera(90);
    view.setCamX(10);
    view.setCamZ(0);
    view.ResetCamera(90);
    ASSERT_EQ(viewer.cameras.size(), 3u);
    const float expected[3][3] = {{0, 1, 0}, {1, 1, 0}, {0, 1, 1}};
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(viewer.cameras[size_t(k)].up[c], expected[k][c], 1e-6) << "call " << k << ", " << c;
}

TEST_F(SceneTest, PlacementMatrices)
{
    TSViewObject& object = Place(QStringLiteral("a"));
    object.RotateAndMoveTo(1, 2, 3, 0.5f, 0.25f);
    ExpectMatrix(log->matrices.back(),
                 RotationZ(0.25f) * RotationX(0.25f) * RotationY(0.5f) * Translation(1, 2, 3));
    object.RotateAndMoveTo(1, 2, 3, 0.5f);
    EXPECT_EQ(object.E(), 0) << "an elevation left out resets it";
    ExpectMatrix(log->matrices.back(), RotationY(0.5f) * Translation(1, 2, 3));

    const size_t before = log->matrices.size();
    object.MoveBy(0, 0, 0);
    object.RotateBy(0);
    object.ElevateBy(0);
    EXPECT_EQ(log->matrices.size(), before) << "a move by nothing leaves the matrix alone";

    object.MoveAndRotateTo(4, 5, 6, 0.5f);
    ExpectMatrix(log->matrices.back(), Translation(4, 5, 6) * RotationY(0.5f));
    object.setY(7);
    EXPECT_EQ(object.X(), 4);
    EXPECT_EQ(object.Y(), 7);
    EXPECT_EQ(object.Z(), 6);

    // A point on the +X axis turned by a quarter: the device's rotations are left-handed.
    const Matrix4 m = RotationY(1.5707964f);
    EXPECT_NEAR(m[0], 0, 1e-6);
    EXPECT_NEAR(m[2], -1, 1e-6);
}

TEST_F(SceneTest, TextureSwitchAndDestroy)
{
    TSViewObject& object = Place(QStringLiteral("a"));
    EXPECT_TRUE(object.FlashOn());
    EXPECT_EQ(object.NumTextures(), 0);
    EXPECT_EQ(object.Texture(1), "");
    log->calls.clear();
    object.Flash();
    // The texture list has no names, so no slot gets a texture either way.
    EXPECT_EQ(log->calls, QStringList({"1: setTexture 0 none", "1: setTexture 1 none"}));
    EXPECT_FALSE(object.FlashOn());
    object.setSelected(false);
    EXPECT_FALSE(object.FlashOn());
    log->calls.clear();
    object.Destroy();
    EXPECT_EQ(log->calls, QStringList({"1: setTexture 0 none", "1: setTexture 1 none", "1: d3dd none"}));
}
