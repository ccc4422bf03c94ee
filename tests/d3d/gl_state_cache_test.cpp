// The state cache's promise: a value is sent to GL once, and again only when it changes. The
// cache's calls are counted through a table of counting entry points, without a GL context.

#include "platform/d3d/gl_state_cache.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using namespace d3d;

std::map<std::string, int>& calls()
{
    static std::map<std::string, int> counted;
    return counted;
}

GlEntryPoints countingEntryPoints()
{
    GlEntryPoints gl;
#define D3D_COUNT_CALLS(name, parameters) gl.name = [](auto...) { ++calls()[#name]; };
    D3D_GL_CACHED_ENTRY_POINTS(D3D_COUNT_CALLS)
#undef D3D_COUNT_CALLS
    return gl;
}

class StateCache : public ::testing::Test {
protected:
    void SetUp() override { calls().clear(); }

    GlEntryPoints gl = countingEntryPoints();
    GlStateCache cache{&gl};
};

TEST_F(StateCache, TheSameStateTwiceMakesTheCallsOfOnce)
{
    const float matrix[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    const GlMaterial material{{1, 1, 1, 1}, {1, 0, 0, 1}, {}, {}, 8};
    const GlLight light{{}, {1, 1, 1, 1}, {}, {0, 0, 1, 0}};
    const GlFog fog{GL_EXP, 0.5f, 0, 1, {}};
    struct Case {
        const char* entryPoint;
        int callsOnce;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"Enable", 1, [&] { cache.enable(GL_BLEND, true); }},
        {"BlendFunc", 1, [&] { cache.blendFunc(GL_SRC_ALPHA, GL_ONE); }},
        {"AlphaFunc", 1, [&] { cache.alphaFunc(GL_GEQUAL, 0.5f); }},
        {"ShadeModel", 1, [&] { cache.shadeModel(GL_FLAT); }},
        {"FrontFace", 1, [&] { cache.frontFace(GL_CW); }},
        {"LoadMatrixf", 1, [&] { cache.projection(matrix); }},
        {"Viewport", 1, [&] { cache.viewport(0, 0, 8, 8); }},
        {"DepthRange", 1, [&] { cache.depthRange(0, 0.5f); }},
        {"Scissor", 1, [&] { cache.scissor(1, 2, 3, 4); }},
        {"LightModelfv", 1, [&] { cache.lightModelAmbient({0.2f, 0.2f, 0.2f, 1}); }},
        {"LightModeli", 1, [&] { cache.localViewer(true); }},
        {"Materialfv", 4, [&] { cache.material(material); }},
        {"Lightfv", 4, [&] { cache.light(3, light); }},
        {"Fogf", 3, [&] { cache.fog(fog); }},
        {"TexEnvi", 11, [&] { cache.combine(gl::Combine{}); }},
        {"EnableClientState", 1, [&] { cache.clientState(GL_NORMAL_ARRAY, true); }},
        {"BindBuffer", 1, [&] { cache.bindElementBuffer(7); }},
        {"BindTexture", 1, [&] { cache.bindTexture(5); }},
        {"TexParameteri", 2, [&] { cache.textureFilters(GL_LINEAR, GL_NEAREST); }},
        {"TexParameterf", 1, [&] { cache.textureLodBias(-0.5f); }},
    };
    for (const Case& c : cases) {
        c.set();
        c.set();
        EXPECT_EQ(calls()[c.entryPoint], c.callsOnce) << c.entryPoint;
    }
}

TEST_F(StateCache, ChangesForgettingAndSamplersPerTexture)
{
    cache.enable(GL_FOG, true);
    cache.enable(GL_FOG, false);
    EXPECT_EQ(calls()["Enable"], 1);
    EXPECT_EQ(calls()["Disable"], 1);
    // After something else used the context, every value is sent again.
    cache.invalidate();
    cache.enable(GL_FOG, false);
    EXPECT_EQ(calls()["Disable"], 2);

    // GL keeps sampler state per texture: each texture gets its own, kept across invalidate().
    cache.bindTexture(1);
    cache.textureFilters(GL_LINEAR, GL_LINEAR);
    cache.bindTexture(2);
    cache.textureFilters(GL_LINEAR, GL_LINEAR);
    EXPECT_EQ(calls()["TexParameteri"], 4);
    cache.invalidate();
    cache.bindTexture(1);
    cache.textureFilters(GL_LINEAR, GL_LINEAR);
    cache.textureFilters(GL_LINEAR, GL_NEAREST);
    EXPECT_EQ(calls()["BindTexture"], 3);
    EXPECT_EQ(calls()["TexParameteri"], 5);
    // A deleted texture's name may come back for a new texture with GL's defaults.
    cache.forgetTexture(1);
    cache.bindTexture(1);
    cache.textureFilters(GL_LINEAR, GL_NEAREST);
    EXPECT_EQ(calls()["TexParameteri"], 7);

    // Colour tracking may overwrite the material, and colour arrays the current colour.
    const GlMaterial material{{1, 1, 1, 1}, {1, 0, 0, 1}, {}, {}, 8};
    cache.material(material);
    cache.forgetMaterial();
    cache.material(material);
    EXPECT_EQ(calls()["Materialf"], 2);
    cache.color({1, 1, 1, 1});
    cache.color({1, 1, 1, 1});
    EXPECT_EQ(calls()["Color4f"], 2);
}

} // namespace
