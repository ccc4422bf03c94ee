#include <gtest/gtest.h>

#include "platform/component/by_reference.h"
#include "viewport/model/sf_model.h"

// The shape model's interface rows: the published slot order, and a binding behind every row.
using namespace orbicam;
namespace pc = platform::component;

TEST(ModelMembers, RowsFollowTheSlotOrderAndEveryPropertyReadsByName)
{
    QStringList names;
    for (const pc::Member<sfModel>& m : sfModelMembers().rows())
        names << QLatin1String(m.name);
    const QStringList slotOrder = {
        "d3dd", "textureSearchPath", "loadAce", "readFile", "fileName", "showModel", "lodRange", "lodPolys",
        "lodPrims", "numLODs", "setMatrix", "getSphere", "defaultRender", "info", "nTextures", "getTexInfo",
        "ResetState", "setTexture", "getTexture", "force16BitTexture", "getBoundingBox", "triggerAnim",
        "loadAceFiles", "shareTextures",
    };
    EXPECT_EQ(names, slotOrder);

    const pc::Ref<sfModel> model = pc::make<sfModel>();
    for (const pc::Member<sfModel>& m : sfModelMembers().rows()) {
        if (!(m.kinds & pc::kCallGet))
            continue;
        try {
            model->Invoke(QLatin1String(m.name), pc::kCallGet, {});
        } catch (const pc::ComponentError& e) {
            ADD_FAILURE() << m.name << ": " << e.what();
        }
    }
    // The device is an object, set by reference; the path a value.
    EXPECT_EQ(sfModelMembers().find(QStringLiteral("d3dd"))->kinds, pc::kCallGet | pc::kCallPutRef);
    EXPECT_EQ(sfModelMembers().find(QStringLiteral("textureSearchPath"))->kinds, pc::kCallGet | pc::kCallPut);
    EXPECT_TRUE(model->Invoke(QStringLiteral("LOADACEFILES"), pc::kCallGet, {}).toBool());
}

TEST(ModelMembers, OutParametersByNameFillTheCallersVariables)
{
    const pc::Ref<sfModel> model = pc::make<sfModel>();
    // A fresh model's sphere is all 0, written over what the caller had.
    QVariant x = 9, y = 9, z = 9, rad = 9;
    model->Invoke(QStringLiteral("getSphere"), pc::kCallMethod,
                  {pc::byRef(x), pc::byRef(y), pc::byRef(z), pc::byRef(rad)});
    for (const QVariant* v : {&x, &y, &z, &rad})
        EXPECT_EQ(v->toFloat(), 0.0f);
    // An index outside the texture table leaves the outputs as the caller passed them.
    QVariant desc = QStringLiteral("kept"), fmt, width = 7, height = 8, loaded = true;
    model->Invoke(QStringLiteral("getTexInfo"), pc::kCallMethod,
                  {5, pc::byRef(desc), pc::byRef(fmt), pc::byRef(width), pc::byRef(height), pc::byRef(loaded)});
    EXPECT_EQ(desc.toString(), QStringLiteral("kept"));
    EXPECT_EQ(width.toInt(), 7);
    EXPECT_EQ(height.toInt(), 8);
    EXPECT_TRUE(loaded.toBool());
}
