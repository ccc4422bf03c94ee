#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>

#include <chrono>

#include <unistd.h>

#include "bench/deflate_stream.h"
#include "bench/hostile_shape.h"
#include "bench/peak_memory.h"
#include "tests/support/d3d/recording_device.h"
#include "viewport/model/sf_model.h"

// Shapes and textures built to cost much, each under 1 MB, loaded through the model's fileName on a
// device that records. Aim: no such load takes more than 5 s or 600 MB. The counter peak_MB is the
// process's largest resident size so far: run one benchmark at a time (--benchmark_filter) to read
// it for that case alone.
//
//   ManyMissingTextures     5,000 image names that no file has, in folders of 1,600 entries each
//   HugeDxt1Texture/8192    a 33 KB texture of 8192 x 8192 DXT1 blocks (256 MB once decoded)
//   HugeDxt1Texture/32768   a 522 KB texture of 32768 x 32768 DXT1 blocks (512 MB inflated, 4 GB decoded)
//   ShapeInflatingToAGigabyte  a 1 MB shape whose data inflates to a gigabyte
//   OneTextureUnderManyNames   a shape naming one 8 KB texture of 4096 x 4096 twenty ways
//   ManyLargeTextures       8 distinct textures of 4096 x 4096 colour planes (55 KB each on disk)
//   ManyDxt1Textures        40 distinct textures of 4096 x 4096 DXT1 blocks (8 KB each on disk)
//   OneTextureUnderHardLinks   a shape naming one texture of 4096 x 4096 colour planes by 12 names,
//                           each a hard link to the one file
//   DeepHierarchy           a 40 KB shape: a chain of 20,000 nodes, a trilist on each; a later draw
//                           and the bounding box (box_s); DeepHierarchy/loop the same chain closed
//                           into a loop (a damaged file)
//   MillionKeyController    a shape whose one node moves by a million keys, under 20,000 trilists;
//                           a later draw half-way through the animation
namespace {

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A compressed simulator file whose data is `head` and then `zeros` zero bytes, made a megabyte at a
// time so that building it costs no more memory than the file.
QByteArray compressed(const QByteArray& head, quint64 zeros)
{
    DeflateStream stream;
    const QByteArray chunk(1 << 20, '\0');
    stream.feed(head);
    quint64 left = zeros;
    for (; left > quint64(chunk.size()); left -= quint64(chunk.size()))
        stream.feed(chunk);
    stream.feed(chunk.left(qsizetype(left)), true);
    return QByteArray("SIMISA@F") + le32(quint32(quint64(head.size()) + zeros)) + QByteArray("@@@@") + stream.out();
}

// A DXT1 texture of side × side pixels, all blocks zero, compressed.
QByteArray dxt1Texture(quint32 side)
{
    QByteArray ace = le32(1) + le32(0x10) + le32(side) + le32(side) + le32(14) + le32(3) + le32(0);
    ace += QByteArray(152 - ace.size(), '\0');
    ace += QByteArray(3 * 16, '\0');
    ace += le32(quint32(ace.size()) + 4);
    const quint64 blocks = quint64(side / 4) * (side / 4) * 8;
    ace += le32(quint32(blocks));
    return compressed(ace, blocks);
}

// A texture of side × side pixels in three colour planes, all zero, compressed.
QByteArray planesTexture(quint32 side)
{
    QByteArray ace = le32(1) + le32(0) + le32(side) + le32(side) + le32(14) + le32(3) + le32(0);
    ace += QByteArray(152 - ace.size(), '\0');
    ace += QByteArray(3 * 16, '\0');
    const quint32 rowsAt = quint32(ace.size()) + 4 * side;
    for (quint32 y = 0; y < side; ++y)
        ace += le32(rowsAt + y * 3 * side);
    return compressed(ace, quint64(side) * side * 3);
}

// A text shape of one triangle whose texture slots name the given images.
QByteArray textShape(const QStringList& images)
{
    QString list = QStringLiteral("images ( %1\n").arg(images.size());
    for (const QString& image : images)
        list += QStringLiteral("image ( %1 )\n").arg(image);
    list += QStringLiteral(")\ntextures ( %1\n").arg(images.size());
    for (qsizetype i = 0; i < images.size(); ++i)
        list += QStringLiteral("texture ( %1 0 -3 ff000000 )\n").arg(i);
    list += QStringLiteral(")\n");
    const QString body = QStringLiteral(
        "shape ( shape_header ( 00000000 00000000 ) volumes ( 1 vol_sphere ( vector ( 0 0 0 ) 1 ) )\n"
        "shader_names ( 1 named_shader ( TexDiff ) ) texture_filter_names ( 0 )\n"
        "points ( 3 point ( 0 0 0 ) point ( 1 0 0 ) point ( 0 1 0 ) ) uv_points ( 1 uv_point ( 0 0 ) )\n"
        "normals ( 1 vector ( 0 0 -1 ) ) sort_vectors ( 0 ) colours ( 0 )\n"
        "matrices ( 1 matrix MAIN ( 1 0 0 0 1 0 0 0 1 0 0 0 ) )\n%1"
        "light_materials ( 0 ) light_model_cfgs ( 0 ) vtx_states ( 1 vtx_state ( 00000000 0 -5 0 00000002 ) )\n"
        "prim_states ( 1 prim_state ( 00000000 0 tex_idxs ( 1 0 ) 0 0 1 0 1 ) )\n"
        "lod_controls ( 1 lod_control ( distance_levels_header ( 0 ) distance_levels ( 1 distance_level (\n"
        "distance_level_header ( dlevel_selection ( 100 ) hierarchy ( 1 -1 ) )\n"
        "sub_objects ( 1 sub_object ( sub_object_header ( 00000400 -1 -1 000001d2 000001c4\n"
        "geometry_info ( 1 1 0 3 0 0 1 0 0 0 geometry_nodes ( 0 ) geometry_node_map ( 1 0 ) ) )\n"
        "vertices ( 3 vertex ( 00000000 0 0 ffffffff ff000000 vertex_uvs ( 1 0 ) )\n"
        "vertex ( 00000000 1 0 ffffffff ff000000 vertex_uvs ( 1 0 ) )\n"
        "vertex ( 00000000 2 0 ffffffff ff000000 vertex_uvs ( 1 0 ) ) )\n"
        "vertex_sets ( 0 ) primitives ( 2 prim_state_idx ( 0 ) indexed_trilist ( vertex_idxs ( 3 0 1 2 )\n"
        "normal_idxs ( 1 0 3 ) flags ( 1 00000000 ) ) ) ) ) ) ) ) ) )\n").arg(list);
    const QString text = QStringLiteral("SIMISA@@@@@@@@@@JINX0s1t______\r\n\r\n") + body;
    QByteArray bytes("\xff\xfe", 2);
    for (const QChar c : text)
        bytes.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
    return bytes;
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A model on a device that records (and keeps no log), from folder/shape.s as the converter loads
// it (textures also in ..\textures\).
orbicam::Ref<orbicam::sfModel> loaded(const d3d::Direct3DDevice8Ptr& device, const QTemporaryDir& dir)
{
    const QString before = QDir::currentPath();
    orbicam::Ref<orbicam::sfModel> model = platform::component::make<orbicam::sfModel>();
    model->d3dd(device);
    model->textureSearchPath(QStringLiteral("..\\textures\\"));
    model->fileName(QDir(dir.path()).filePath(QStringLiteral("shape/shape.s")));
    QDir::setCurrent(before);
    return model;
}

void load(benchmark::State& state, const QTemporaryDir& dir)
{
    const d3d::Direct3DDevice8Ptr device = d3d::CreateRecordingDevice(16, 16, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(loaded(device, dir)->numLODs());
    state.counters["peak_MB"] = peakMegabytes();
}

// A temporary folder with shape/ and textures/ inside.
bool makeFolders(QTemporaryDir& dir)
{
    return dir.isValid() && QDir(dir.path()).mkpath(QStringLiteral("shape")) &&
           QDir(dir.path()).mkpath(QStringLiteral("textures"));
}

void BM_ManyMissingTextures(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!makeFolders(dir))
        return state.SkipWithError("no temporary folder");
    for (int i = 0; i < 1600; ++i) {
        put(QDir(dir.path()).filePath(QStringLiteral("shape/present%1.ace").arg(i)), QByteArray());
        put(QDir(dir.path()).filePath(QStringLiteral("textures/present%1.ace").arg(i)), QByteArray());
    }
    QStringList images;
    for (int i = 0; i < 5000; ++i)
        images.append(QStringLiteral("missing%1.ace").arg(i));
    put(QDir(dir.path()).filePath(QStringLiteral("shape/shape.s")), textShape(images));
    load(state, dir);
}
BENCHMARK(BM_ManyMissingTextures)->Unit(benchmark::kMillisecond)->Iterations(3);

// A shape whose one texture is a DXT1 image of side × side pixels.
void BM_HugeDxt1Texture(benchmark::State& state, quint32 side)
{
    QTemporaryDir dir;
    if (!makeFolders(dir))
        return state.SkipWithError("no temporary folder");
    put(QDir(dir.path()).filePath(QStringLiteral("shape/huge.ace")), dxt1Texture(side));
    put(QDir(dir.path()).filePath(QStringLiteral("shape/shape.s")), textShape({QStringLiteral("huge.ace")}));
    load(state, dir);
}
BENCHMARK_CAPTURE(BM_HugeDxt1Texture, 8192, 8192)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_HugeDxt1Texture, 32768, 32768)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ShapeInflatingToAGigabyte(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!makeFolders(dir))
        return state.SkipWithError("no temporary folder");
    // A binary shape's data: its header, then a gigabyte that zlib keeps in about a megabyte.
    put(QDir(dir.path()).filePath(QStringLiteral("shape/shape.s")),
        compressed(QByteArray("JINX0s1b______\r\n"), (quint64(1) << 30) - 16));
    load(state, dir);
}
BENCHMARK(BM_ShapeInflatingToAGigabyte)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OneTextureUnderManyNames(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!makeFolders(dir))
        return state.SkipWithError("no temporary folder");
    put(QDir(dir.path()).filePath(QStringLiteral("shape/x.ace")), dxt1Texture(4096));
    QStringList images;
    for (int i = 0; i < 10; ++i) {
        images.append(QStringLiteral("./").repeated(i) + QStringLiteral("x.ace"));
        images.append(QStringLiteral(".\\").repeated(i) + QStringLiteral("X.ACE"));
    }
    put(QDir(dir.path()).filePath(QStringLiteral("shape/shape.s")), textShape(images));
    load(state, dir);
}
BENCHMARK(BM_OneTextureUnderManyNames)->Unit(benchmark::kMillisecond)->Iterations(1);

// A shape whose images are `count` distinct texture files, each made by `texture`.
void BM_ManyTextures(benchmark::State& state, int count, QByteArray (*texture)(quint32))
{
    QTemporaryDir dir;
    if (!makeFolders(dir))
        return state.SkipWithError("no temporary folder");
    const QByteArray bytes = texture(4096);
    QStringList images;
    for (int i = 0; i < count; ++i) {
        images.append(QStringLiteral("t%1.ace").arg(i));
        put(QDir(dir.path()).filePath(QStringLiteral("shape/t%1.ace").arg(i)), bytes);
    }
    state.counters["files_KB"] = double(bytes.size()) * count / 1024;
    put(QDir(dir.path()).filePath(QStringLiteral("shape/shape.s")), textShape(images));
    load(state, dir);
}
BENCHMARK_CAPTURE(BM_ManyTextures, ManyLargeTextures, 8, planesTexture)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ManyTextures, ManyDxt1Textures, 40, dxt1Texture)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OneTextureUnderHardLinks(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!makeFolders(dir))
        return state.SkipWithError("no temporary folder");
    const QString first = QDir(dir.path()).filePath(QStringLiteral("shape/t0.ace"));
    put(first, planesTexture(4096));
    QStringList images{QStringLiteral("t0.ace")};
    for (int i = 1; i < 12; ++i) {
        const QString name = QStringLiteral("t%1.ace").arg(i);
        if (::link(QFile::encodeName(first).constData(),
                   QFile::encodeName(QDir(dir.path()).filePath(QStringLiteral("shape/") + name)).constData()) != 0)
            return state.SkipWithError("no hard links in the temporary folder");
        images.append(name);
    }
    put(QDir(dir.path()).filePath(QStringLiteral("shape/shape.s")), textShape(images));
    load(state, dir);
}
BENCHMARK(BM_OneTextureUnderHardLinks)->Unit(benchmark::kMillisecond)->Iterations(1);

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Loads the shape, draws it once (recording its state blocks), then times later draws at animTime;
// boundingBox adds the time of one bounding box.
void drawShape(benchmark::State& state, const benchshape::HostileShape& spec, float animTime, bool boundingBox)
{
    QTemporaryDir dir;
    if (!makeFolders(dir))
        return state.SkipWithError("no temporary folder");
    const QByteArray file = compressed(benchshape::hostileShapeData(spec), 0);
    put(QDir(dir.path()).filePath(QStringLiteral("shape/shape.s")), file);
    state.counters["file_KB"] = double(file.size()) / 1024;
    const d3d::Direct3DDevice8Ptr device = d3d::CreateRecordingDevice(16, 16, false);
    Clock::time_point start = Clock::now();
    const orbicam::Ref<orbicam::sfModel> model = loaded(device, dir);
    if (model->numLODs() != 1)
        return state.SkipWithError("the shape did not load");
    state.counters["load_s"] = secondsSince(start);
    start = Clock::now();
    model->showModel(1, animTime);
    state.counters["first_draw_s"] = secondsSince(start);
    for (auto _ : state)
        model->showModel(1, animTime);
    if (boundingBox) {
        start = Clock::now();
        float box[6];
        model->getBoundingBox(box[0], box[1], box[2], box[3], box[4], box[5], 0);
        state.counters["box_s"] = secondsSince(start);
    }
    state.counters["peak_MB"] = peakMegabytes();
}

void BM_DeepHierarchy(benchmark::State& state, bool loop)
{
    benchshape::HostileShape spec;
    spec.nodes = 20000;
    spec.trilists = 20000;
    spec.loop = loop;
    drawShape(state, spec, -1.0f, true);
}
BENCHMARK_CAPTURE(BM_DeepHierarchy, chain, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_DeepHierarchy, loop, true)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MillionKeyController(benchmark::State& state)
{
    benchshape::HostileShape spec;
    spec.keys = 1000000;
    spec.trilists = 20000;
    drawShape(state, spec, 0.5f, false);
}
BENCHMARK(BM_MillionKeyController)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
