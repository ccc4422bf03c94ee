#include "viewport_model/model_fixture_shape.h"

#include <QDir>
#include <QFile>

namespace orbicam::test {

QString fixtureShapeText()
{
    return QStringLiteral(R"(shape (
	shape_header ( 00000000 00000000 )
	volumes ( 1
		vol_sphere (
			vector ( 0 1 2 ) 3
		)
	)
	shader_names ( 2
		named_shader ( TexDiff )
		named_shader ( BlendATexDiff )
	)
	texture_filter_names ( 1
		named_filter_mode ( MipLinear )
	)
	points ( 3
		point ( 0 0 0 )
		point ( 1 0 0 )
		point ( 0 1 0 )
	)
	uv_points ( 1
		uv_point ( 0 0 )
	)
	normals ( 1
		vector ( 0 0 -1 )
	)
	sort_vectors ( 0 )
	colours ( 0 )
	matrices ( 2
		matrix MAIN ( 1 0 0 0 1 0 0 0 1 0 0 0 )
		matrix Door_Left ( 1 0 0 0 1 0 0 0 1 5 0 0 )
	)
	images ( 1
		image ( tex.ace )
	)
	textures ( 1
		texture ( 0 0 -3 ff000000 )
	)
	light_materials ( 0 )
	light_model_cfgs ( 1
		light_model_cfg ( 00000000
			uv_ops ( 1
				uv_op_copy ( 1 0 )
			)
		)
	)
	vtx_states ( 2
		vtx_state ( 00000000 0 -5 0 00000002 )
		vtx_state ( 00000000 1 -7 0 00000002 )
	)
	prim_states ( 2
		prim_state ( 00000000 0
			tex_idxs ( 1 0 ) 0 0 1 0 1
		)
		prim_state ( 00000000 1
			tex_idxs ( 1 0 ) 0 1 0 0 1
		)
	)
	lod_controls ( 1
		lod_control (
			distance_levels_header ( 0 )
			distance_levels ( 1
				distance_level (
					distance_level_header (
						dlevel_selection ( 100 )
						hierarchy ( 2 -1 0 )
					)
					sub_objects ( 1
						sub_object (
							sub_object_header ( 00000400 -1 -1 000001d2 000001c4
								geometry_info ( 2 1 0 6 0 0 2 0 0 0
									geometry_nodes ( 1
										geometry_node ( 2 0 0 0 0
											cullable_prims ( 2 2 6 )
										)
									)
									geometry_node_map ( 2 0 -1 )
								)
								subobject_shaders ( 2 0 1 )
								subobject_light_cfgs ( 1 0 ) 0
							)
							vertices ( 3
								vertex ( 00000000 0 0 ffffffff ff000000
									vertex_uvs ( 1 0 )
								)
								vertex ( 00000000 1 0 ffffffff ff000000
									vertex_uvs ( 1 0 )
								)
								vertex ( 00000000 2 0 ffffffff ff000000
									vertex_uvs ( 1 0 )
								)
							)
							vertex_sets ( 1
								vertex_set ( 0 0 3 )
							)
							primitives ( 4
								prim_state_idx ( 0 )
								indexed_trilist (
									vertex_idxs ( 3 0 1 2 )
									normal_idxs ( 1 0 3 )
									flags ( 1 00000000 )
								)
								prim_state_idx ( 1 )
								indexed_trilist (
									vertex_idxs ( 3 0 2 1 )
									normal_idxs ( 1 0 3 )
									flags ( 1 00000000 )
								)
							)
						)
					)
				)
			)
		)
	)
	animations ( 1
		animation ( 2 30
			anim_nodes ( 2
				anim_node MAIN (
					controllers ( 0 )
				)
				anim_node Door_Left (
					controllers ( 1
						linear_pos ( 2
							linear_key ( 0 0 0 0 )
							linear_key ( 2 9 9 9 )
						)
					)
				)
			)
		)
	)
)
)");
}

QByteArray textShapeFile(const QString& body, const QString& signatureTail)
{
    const QString text = QStringLiteral("SIMISA@@@@@@@@@@") + signatureTail + QStringLiteral("\r\n\r\n") + body;
    QByteArray bytes("\xff\xfe", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QString writeFile(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

} // namespace orbicam::test
