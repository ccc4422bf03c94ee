#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "viewport/shape/shape_grammar.h"
#include "viewport/shape/shape_text_tokens.h"

using orbicam::ShapeGrammar;
using orbicam::ShapeTokenNames;

namespace {

std::vector<std::uint16_t> codesOf(const char* name)
{
    const int id = ShapeTokenNames::instance().tokenIdFromName(name);
    const ShapeGrammar& g = ShapeGrammar::instance();
    return std::vector<std::uint16_t>(g.codes(id), g.codes(id) + g.codeCount(id));
}

} // namespace

TEST(ShapeTokenNames, LooksUpExactLowerCaseNamesThroughTheFirstLetter)
{
    const ShapeTokenNames& names = ShapeTokenNames::instance();
    const struct {
        const char* name;
        int number;
    } cases[] = {
        {"comment", 1},
        {"shape", 71},
        {"uv_op_user_uninformscale", 86},     // the table's own spelling
        {"uv_op_user_nonuninformscale", 88},
        {"uv_op_user_uniformscale", 0},
        {"shader_cfg_ref", 131},
        {"uv_op_diffusemap", 249},
        {"terrain_water_height_offset", 251},
        {"Shape", 0},                         // the caller lowers the case
        {"shapes", 0},
        {"shap", 0},
        {"1shape", 0},
        {"_shape", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names.tokenIdFromName(c.name), c.number) << c.name;

    int named = 0;
    for (int n = 0; n < ShapeTokenNames::kCount; ++n)
        named += names.name(n).empty() ? 0 : 1;
    EXPECT_EQ(named, 134);
    EXPECT_TRUE(names.name(0).empty());
    EXPECT_TRUE(names.name(132).empty());
    EXPECT_TRUE(names.name(248).empty());
}

TEST(ShapeTokenNames, FirstLetterListsAscendEndWithZeroAndCoverEveryName)
{
    const ShapeTokenNames& names = ShapeTokenNames::instance();
    std::set<int> listed;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        int previous = 0;
        int count = 0;
        for (const unsigned char* n = names.namesStartingWith(letter); *n; ++n, ++count) {
            EXPECT_GT(*n, previous) << letter;
            EXPECT_EQ(names.name(*n)[0], letter);
            previous = *n;
            listed.insert(*n);
        }
        if (letter == 'u')
            EXPECT_EQ(count, 23);
    }
    EXPECT_EQ(listed.size(), 134u);
}

TEST(ShapeGrammar, ResourceHasItsRecordLayout)
{
    QFile file(ShapeGrammar::resourcePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the grammar resource is not compiled into the library";
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.size(), 1672);
    // Made from the rows at build time, the resource holds exactly these bytes.
    EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(),
              QByteArray("4e10d71ff0ea8ca9db0ff5c165e59e0b365856410229465200c4dc9fa84623e9"));

    // Record order of the resource, by token name.
    const char* const order[] = {
        "shape_header", "vector", "vol_sphere", "volumes", "named_shader", "shader_names",
        "named_filter_mode", "texture_filter_names", "point", "points", "uv_point", "uv_points", "normals",
        "sort_vectors", "colour", "colours", "matrix", "matrices", "image", "images", "texture", "textures",
        "light_material", "light_materials", "uv_op_share", "uv_op_copy", "uvop_copy", "uv_op_uniformscale",
        "uv_op_user_uninformscale", "uv_op_nonuniformscale", "uv_op_user_nonuninformscale", "uv_op_transform",
        "uv_op_user_transform", "uv_op_reflectmap", "uv_op_reflectmapfull", "uv_op_spheremap",
        "uv_op_spheremapfull", "uv_op_specularmap", "uv_op_embossbump", "uv_ops", "light_model_cfg",
        "light_model_cfgs", "vtx_state", "vtx_states", "tex_idxs", "prim_state", "prim_states", "vertex_idxs",
        "normal_idxs", "flags", "indexed_trilist", "indexed_line_list", "point_list", "prim_state_idx",
        "primitives", "vertex_set", "vertex_sets", "vertex_uvs", "vertex", "vertices", "cullable_prims",
        "geometry_node", "geometry_nodes", "geometry_node_map", "subobject_shaders", "subobject_light_cfgs",
        "geometry_info", "sub_object_header", "sub_object", "sub_objects", "dlevel_selection", "hierarchy",
        "distance_level_header", "distance_level", "distance_levels_header", "distance_levels", "lod_control",
        "lod_controls", "linear_key", "tcb_key", "tcb_rot", "tcb_pos", "slerp_rot", "linear_pos", "controllers",
        "anim_node", "anim_nodes", "animation", "animations", "shape_named_data_header", "shape_geom_ref",
        "shape_named_geometry", "shape_named_data", "shape"};
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    int pos = 0;
    int record = 0;
    while (pos < bytes.size()) {
        ASSERT_LT(record, 94);
        EXPECT_EQ(b[pos] | b[pos + 1] << 8, ShapeTokenNames::instance().tokenIdFromName(order[record])) << record;
        int end = pos + 2;
        while (end + 1 < bytes.size() && !(b[end] == 0xFF && b[end + 1] == 0xFF))
            ++end;
        ASSERT_LT(end + 1, bytes.size()) << "record " << record << " has no end mark";
        pos = end + 2;
        ++record;
    }
    EXPECT_EQ(record, 94);
    EXPECT_EQ(ShapeGrammar::instance().recordCount(), 94);
}

TEST(ShapeGrammar, GrammarStringsGiveTheItemCodes)
{
    using V = std::vector<std::uint16_t>;
    const std::uint16_t H = 512, I = 513, F = 514, S = 515, O = 1024, R = 1025, A = 4096;
    EXPECT_EQ(codesOf("shape_header"), (V{H, O, H, O}));
    EXPECT_EQ(codesOf("matrix"), V(12, F));
    EXPECT_EQ(codesOf("image"), (V{S}));
    EXPECT_EQ(codesOf("uv_op_user_uninformscale"), (V{I, I, 0}));
    EXPECT_EQ(codesOf("prim_state"), (V{H, I, 61, F, I, O, I, O, O, I, O, O, I, O}));
    EXPECT_EQ(codesOf("tcb_rot"), (V{I, O, R, 20, A, 23, A, R, O}));
    EXPECT_EQ(codesOf("shape"),
              (V{70, 68, 72, 74, 7, 9, 5, 76, 11, 66, 14, 16, 18, 79, 47, 55, 31, O, 29, O, O, 106, O}));
    EXPECT_TRUE(codesOf("comment").empty());
    EXPECT_TRUE(codesOf("terrain_water_height_offset").empty());

    // Alternative lists store each byte of their codes as 08 00 01 00 b, so the first code after
    // the repeat mark is 8, a nested token.
    const V uvOps = codesOf("uv_ops");
    ASSERT_GE(uvOps.size(), 6u);
    EXPECT_EQ(V(uvOps.begin(), uvOps.begin() + 6), (V{I, O, R, 8, 1, 83 | 8 << 8}));
    EXPECT_EQ(V(uvOps.end() - 2, uvOps.end()), (V{R, O}));
    const QByteArray primitives = ShapeGrammar::instance().grammarString(53);
    // I O R, then the alternatives 56 / 60 / 59 / 58 as 16 bytes of five each, then R O.
    EXPECT_EQ(primitives.size(), 6 + 7 * 2 * 5 + 4);
    EXPECT_EQ(primitives.mid(6, 10), QByteArray("\x08\x00\x01\x00\x38\x08\x00\x01\x00\x00", 10));
}
