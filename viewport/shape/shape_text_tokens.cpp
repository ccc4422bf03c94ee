/*
 * Maps shape-file token numbers to their lower-case names and back. A fixed table of number–name
 * pairs fills a 256-slot array indexed by number. A per-letter index lists, for each initial
 * letter a to z, the numbers whose names start with it, ended by 0. The single instance is built
 * on the first call to instance(). name() reads the array directly, while tokenIdFromName() and
 * namesStartingWith() go through the letter index, so a lookup by name compares only the names
 * that share its first letter.
 */
#include "viewport/shape/shape_text_tokens.h"

namespace orbicam {

namespace {

// One row of the table: a token number below kCount and its name, which starts with a lower-case
// letter so that the letter index can file it.
struct NamedToken {
    int number;
    const char* name;
};

// The names keep the simulator's own spellings, "uninformscale" included.
constexpr NamedToken kTokenNames[] = {
    {1, "comment"}, {2, "point"}, {3, "vector"}, {4, "quat"}, {5, "normals"}, {6, "normal_idxs"},
    {7, "points"}, {8, "uv_point"}, {9, "uv_points"}, {10, "colour"}, {11, "colours"},
    {12, "packed_colour"}, {13, "image"}, {14, "images"}, {15, "texture"}, {16, "textures"},
    {17, "light_material"}, {18, "light_materials"}, {19, "linear_key"}, {20, "tcb_key"},
    {21, "linear_pos"}, {22, "tcb_pos"}, {23, "slerp_rot"}, {24, "tcb_rot"}, {25, "controllers"},
    {26, "anim_node"}, {27, "anim_nodes"}, {28, "animation"}, {29, "animations"}, {30, "anim"},
    {31, "lod_controls"}, {32, "lod_control"}, {33, "distance_levels_header"},
    {34, "distance_level_header"}, {35, "dlevel_selection"}, {36, "distance_levels"},
    {37, "distance_level"}, {38, "sub_objects"}, {39, "sub_object"}, {40, "sub_object_header"},
    {41, "geometry_info"}, {42, "geometry_nodes"}, {43, "geometry_node"}, {44, "geometry_node_map"},
    {45, "cullable_prims"}, {46, "vtx_state"}, {47, "vtx_states"}, {48, "vertex"}, {49, "vertex_uvs"},
    {50, "vertices"}, {51, "vertex_set"}, {52, "vertex_sets"}, {53, "primitives"}, {54, "prim_state"},
    {55, "prim_states"}, {56, "prim_state_idx"}, {57, "indexed_point_list"}, {58, "point_list"},
    {59, "indexed_line_list"}, {60, "indexed_trilist"}, {61, "tex_idxs"}, {62, "tri"}, {63, "vertex_idxs"},
    {64, "flags"}, {65, "matrix"}, {66, "matrices"}, {67, "hierarchy"}, {68, "volumes"},
    {69, "vol_sphere"}, {70, "shape_header"}, {71, "shape"}, {72, "shader_names"}, {73, "shader_name"},
    {74, "texture_filter_names"}, {75, "texture_filter_name"}, {76, "sort_vectors"}, {77, "uvop_arg_sets"},
    {78, "uvop_arg_set"}, {79, "light_model_cfgs"}, {80, "light_model_cfg"}, {81, "uv_ops"},
    {82, "uvop_copy"}, {83, "uv_op_share"}, {84, "uv_op_copy"}, {85, "uv_op_uniformscale"},
    {86, "uv_op_user_uninformscale"}, {87, "uv_op_nonuniformscale"}, {88, "uv_op_user_nonuninformscale"},
    {89, "uv_op_transform"}, {90, "uv_op_user_transform"}, {91, "uv_op_reflectxy"},
    {92, "uv_op_reflectmap"}, {93, "uv_op_reflectmapfull"}, {94, "uv_op_spheremap"},
    {95, "uv_op_spheremapfull"}, {96, "uv_op_specularmap"}, {97, "uv_op_embossbump"}, {98, "user_uv_args"},
    {99, "io_dev"}, {100, "io_map"}, {101, "sguid"}, {102, "dlev_cfg_table"}, {103, "dlev_cfg"},
    {104, "subobject_shaders"}, {105, "subobject_light_cfgs"}, {106, "shape_named_data"},
    {107, "shape_named_data_header"}, {108, "shape_named_geometry"}, {109, "shape_geom_ref"},
    {110, "material_palette"}, {111, "blend_config"}, {112, "blend_config_header"},
    {113, "filtermode_cfgs"}, {114, "filter_mode_cfg"}, {115, "blend_mode_cfgs"}, {116, "blend_mode_cfg"},
    {117, "texture_stage_progs"}, {118, "texture_stage_prog"}, {119, "blend_mode_cfg_refs"},
    {120, "shader_cfgs"}, {121, "shader_cfg"}, {122, "texture_slots"}, {123, "texture_slot"},
    {124, "named_filter_modes"}, {125, "named_filter_mode"}, {126, "filtermode_cfg_refs"},
    {127, "filtermode_cfg_ref"}, {128, "named_shaders"}, {129, "named_shader"}, {130, "shader_cfg_refs"},
    {131, "shader_cfg_ref"}, {249, "uv_op_diffusemap"}, {250, "world_fog_start_distance"},
    {251, "terrain_water_height_offset"},
};

} // namespace

const ShapeTokenNames& ShapeTokenNames::instance()
{
    // A function-local static, so the table is built on the first call, and the language runs that
    // first construction only once even when threads reach it together.
    static const ShapeTokenNames names;
    return names;
}

ShapeTokenNames::ShapeTokenNames()
{
    initTokenNames();
}

void ShapeTokenNames::initTokenNames()
{
    // Numbers absent from the table keep an empty view, which is how name() and the index loop
    // tell unnamed numbers apart.
    for (const NamedToken& token : kTokenNames)
        names_[token.number] = token.name;
    // Walking the numbers upwards leaves every letter's list in ascending order; the zeroed tail
    // is its end mark.
    int filled[26] = {};
    for (int number = 1; number < kCount; ++number) {
        if (names_[number].empty())
            continue;
        // Every name in the table begins with a letter from a to z, so letter stays within 0 to
        // 25; the number fits an unsigned char because kCount is 256.
        const int letter = names_[number][0] - 'a';
        // Token number 0 has no name, so 0 can serve as the end mark without clashing with a
        // stored number.
        index_[letter][filled[letter]++] = static_cast<unsigned char>(number);
    }
}

std::string_view ShapeTokenNames::name(int number) const
{
    // Negative numbers and those of kCount or more give an empty view, as do numbers the table
    // leaves unnamed, 0 included.
    return number >= 0 && number < kCount ? names_[number] : std::string_view();
}

int ShapeTokenNames::tokenIdFromName(std::string_view name) const
{
    // A name not starting with a lower-case letter has no list to search, so a name such as
    // "Shape" gives 0 rather than a match.
    if (name.empty() || name[0] < 'a' || name[0] > 'z')
        return 0;
    // Walks the letter's list up to its 0 end mark; for "tri" the 't' list runs 15, 16, 20, 22,
    // 24, 61, 62 and on, and the comparison first matches at 62.
    for (const unsigned char* number = index_[name[0] - 'a']; *number; ++number) {
        if (names_[*number] == name)
            return *number;
    }
    return 0;
}

const unsigned char* ShapeTokenNames::namesStartingWith(char letter) const
{
    // A list holding only the end mark, so callers can loop over the result the same way whether
    // or not the letter has names.
    static const unsigned char kNone[1] = {0};
    return letter >= 'a' && letter <= 'z' ? index_[letter - 'a'] : kNone;
}

} // namespace orbicam
