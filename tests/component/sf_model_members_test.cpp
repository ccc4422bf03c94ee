#include <gtest/gtest.h>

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
