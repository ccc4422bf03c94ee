#pragma once

// Shapes and textures built to cost much, each file under 1 MB, loaded through the model's fileName
// as the converter loads them (textures also in ..\textures\) and drawn once, on a device the
// benchmark program hands in: one that records (bench_hostile_files) or the GL device
// (bench_hostile_files_gl, whose driver's copies lie in the process when it is Mesa's llvmpipe).
// Aim: no case takes more than 5 s or, with what the converter holds before (about 110 MB), 600 MB
// at its height; a shape beyond what one shape may cost is refused with a load error (error_7 1).
//
// Counters: load_s (fileName), first_draw_s (one frame of the shape), peak_MB (the process's height
// during the case), above_MB (that above what it held before), error_7 (1 when info is an
// "Error 7 - " report: the shape or some of its textures were refused for their cost).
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
//   FourDrawnLargeTextures  a 0.5 KB shape drawing each of 4 distinct textures of 4096 x 4096 colour
//                           planes (55 KB each)
//   ManyTrilistsAndLargeTextures  a 163 KB shape of 2.58 million one-index trilists naming the same
//                           four textures
//   ManyDrawnTrilists       a 188 KB shape of 1.9 million trilists of a triangle each
//   DeepHierarchy           a 40 KB shape: a chain of 20,000 nodes, a trilist on each; later draws
//                           (draw_s) and the bounding box (box_s); DeepHierarchy/loop the same chain
//                           closed into a loop (a damaged file)
//   MillionKeyController    a shape whose one node moves by a million keys, under 20,000 trilists;
//                           later draws half-way through the animation
//   ManyTextureNames/<missing|present>/<flat|30|60>  a compressed shape naming 150,000 textures in
//                           upper case (A\A\...\T1.ACE) under a chain of 30 or 60 real folders (a/a/...;
//                           none when flat): none of the files there, or each a 1 x 1 texture;
//                           /cold with the textures' pages dropped from the page cache first

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>

#include <QDirIterator>

#include <chrono>
#include <functional>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "bench/deflate_stream.h"
#include "bench/hostile_shape.h"
#include "bench/peak_memory.h"
#include "platform/d3d/d3d8.h"
#include "viewport/model/sf_model.h"

namespace hostile {

inline QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A compressed simulator file whose data is `head` and then `zeros` zero bytes, made a megabyte at a
// time so that building it costs no more memory than the file.
inline QByteArray compressed(const QByteArray& head, quint64 zeros)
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
inline QByteArray dxt1Texture(quint32 side)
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
inline QByteArray planesTexture(quint32 side)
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
inline QByteArray textShape(const QStringList& images)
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

inline void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A temporary folder with shape/ and textures/ inside (once made), and the path of a file in it.
class Folders {
public:
    bool make() const
    {
        return dir_.isValid() && QDir(dir_.path()).mkpath(QStringLiteral("shape")) &&
               QDir(dir_.path()).mkpath(QStringLiteral("textures"));
    }
    QString path(const QString& relative) const { return QDir(dir_.path()).filePath(relative); }

private:
    QTemporaryDir dir_;
};

using Clock = std::chrono::steady_clock;
inline double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

using DeviceMaker = std::function<d3d::Direct3DDevice8Ptr()>;

// One frame of the model's first level at animTime.
inline void drawFrame(const d3d::Direct3DDevice8Ptr& device, orbicam::sfModel& model, float animTime)
{
    device->BeginScene();
    model.showModel(1, animTime);
    device->EndScene();
}

// Loads folders/shape/shape.s on a new device as the converter does, draws it once, then runs
// `later` (timed by the benchmark's loop) on the loaded model.
inline void loadAndDraw(
    benchmark::State& state, const DeviceMaker& makeDevice, const Folders& folders, float animTime = -1.0f,
    const std::function<void(benchmark::State&, const d3d::Direct3DDevice8Ptr&, orbicam::sfModel&)>& later = {})
{
    const d3d::Direct3DDevice8Ptr device = makeDevice();
    if (!device)
        return state.SkipWithError("no device (run under a display)");
    const QString before = QDir::currentPath();
    restartPeak();
    const double held = statusMegabytes("VmRSS:");
    Clock::time_point start = Clock::now();
    orbicam::Ref<orbicam::sfModel> model = platform::component::make<orbicam::sfModel>();
    model->d3dd(device);
    model->textureSearchPath(QStringLiteral("..\\textures\\"));
    model->fileName(folders.path(QStringLiteral("shape/shape.s")));
    QDir::setCurrent(before);
    state.counters["load_s"] = secondsSince(start);
    start = Clock::now();
    drawFrame(device, *model, animTime);
    state.counters["first_draw_s"] = secondsSince(start);
    state.counters["error_7"] = model->info().startsWith(QStringLiteral("Error 7 - ")) ? 1 : 0;
    if (later)
        later(state, device, *model);
    else
        for (auto _ : state)
            benchmark::DoNotOptimize(model->numLODs());
    state.counters["peak_MB"] = statusMegabytes("VmHWM:");
    state.counters["above_MB"] = statusMegabytes("VmHWM:") - held;
}

inline void manyMissingTextures(benchmark::State& state, const DeviceMaker& device)
{
    Folders folders;
    if (!folders.make())
        return state.SkipWithError("no temporary folder");
    for (int i = 0; i < 1600; ++i) {
        put(folders.path(QStringLiteral("shape/present%1.ace").arg(i)), QByteArray());
        put(folders.path(QStringLiteral("textures/present%1.ace").arg(i)), QByteArray());
    }
    QStringList images;
    for (int i = 0; i < 5000; ++i)
        images.append(QStringLiteral("missing%1.ace").arg(i));
    put(folders.path(QStringLiteral("shape/shape.s")), textShape(images));
    loadAndDraw(state, device, folders);
}

// A shape whose one texture is a DXT1 image of side × side pixels.
inline void hugeDxt1Texture(benchmark::State& state, const DeviceMaker& device, quint32 side)
{
    Folders folders;
    if (!folders.make())
        return state.SkipWithError("no temporary folder");
    put(folders.path(QStringLiteral("shape/huge.ace")), dxt1Texture(side));
    put(folders.path(QStringLiteral("shape/shape.s")), textShape({QStringLiteral("huge.ace")}));
    loadAndDraw(state, device, folders);
}

inline void shapeInflatingToAGigabyte(benchmark::State& state, const DeviceMaker& device)
{
    Folders folders;
    if (!folders.make())
        return state.SkipWithError("no temporary folder");
    // A binary shape's data: its header, then a gigabyte that zlib keeps in about a megabyte.
    put(folders.path(QStringLiteral("shape/shape.s")),
        compressed(QByteArray("JINX0s1b______\r\n"), (quint64(1) << 30) - 16));
    loadAndDraw(state, device, folders);
}

inline void oneTextureUnderManyNames(benchmark::State& state, const DeviceMaker& device)
{
    Folders folders;
    if (!folders.make())
        return state.SkipWithError("no temporary folder");
    put(folders.path(QStringLiteral("shape/x.ace")), dxt1Texture(4096));
    QStringList images;
    for (int i = 0; i < 10; ++i) {
        images.append(QStringLiteral("./").repeated(i) + QStringLiteral("x.ace"));
        images.append(QStringLiteral(".\\").repeated(i) + QStringLiteral("X.ACE"));
    }
    put(folders.path(QStringLiteral("shape/shape.s")), textShape(images));
    loadAndDraw(state, device, folders);
}

// `count` distinct texture files t0.ace … in the shape's folder, each made by `texture`.
inline QStringList distinctTextures(benchmark::State& state, const Folders& folders, int count,
                                    QByteArray (*texture)(quint32))
{
    const QByteArray bytes = texture(4096);
    QStringList images;
    for (int i = 0; i < count; ++i) {
        images.append(QStringLiteral("t%1.ace").arg(i));
        put(folders.path(QStringLiteral("shape/t%1.ace").arg(i)), bytes);
    }
    state.counters["files_KB"] = double(bytes.size()) * count / 1024;
    return images;
}

// A text shape drawing the first of `count` distinct textures.
inline void manyTextures(benchmark::State& state, const DeviceMaker& device, int count,
                         QByteArray (*texture)(quint32))
{
    Folders folders;
    if (!folders.make())
        return state.SkipWithError("no temporary folder");
    put(folders.path(QStringLiteral("shape/shape.s")), textShape(distinctTextures(state, folders, count, texture)));
    loadAndDraw(state, device, folders);
}

inline void oneTextureUnderHardLinks(benchmark::State& state, const DeviceMaker& device)
{
    Folders folders;
    if (!folders.make())
        return state.SkipWithError("no temporary folder");
    const QString first = folders.path(QStringLiteral("shape/t0.ace"));
    put(first, planesTexture(4096));
    QStringList images{QStringLiteral("t0.ace")};
    for (int i = 1; i < 12; ++i) {
        const QString name = QStringLiteral("t%1.ace").arg(i);
        if (::link(QFile::encodeName(first).constData(),
                   QFile::encodeName(folders.path(QStringLiteral("shape/") + name)).constData()) != 0)
            return state.SkipWithError("no hard links in the temporary folder");
        images.append(name);
    }
    put(folders.path(QStringLiteral("shape/shape.s")), textShape(images));
    loadAndDraw(state, device, folders);
}

// A binary shape made from spec (its images t0.ace … made by `texture`, when it has any), loaded,
// drawn once, then drawn again at animTime by the benchmark's loop (draw_s); boundingBox adds the
// time of one bounding box (box_s).
inline void drawShape(benchmark::State& state, const DeviceMaker& device, const benchshape::HostileShape& spec,
                      QByteArray (*texture)(quint32) = nullptr, float animTime = -1.0f, bool boundingBox = false)
{
    Folders folders;
    if (!folders.make())
        return state.SkipWithError("no temporary folder");
    if (spec.images > 0 && texture)
        distinctTextures(state, folders, spec.images, texture);
    const QByteArray file = compressed(benchshape::hostileShapeData(spec), 0);
    put(folders.path(QStringLiteral("shape/shape.s")), file);
    state.counters["file_KB"] = double(file.size()) / 1024;
    loadAndDraw(state, device, folders, animTime,
                [&](benchmark::State& s, const d3d::Direct3DDevice8Ptr& on, orbicam::sfModel& model) {
        double seconds = 0;
        for (auto _ : s) {
            const Clock::time_point start = Clock::now();
            drawFrame(on, model, animTime);
            seconds = secondsSince(start);
        }
        s.counters["draw_s"] = seconds;
        if (boundingBox) {
            const Clock::time_point start = Clock::now();
            float box[6];
            model.getBoundingBox(box[0], box[1], box[2], box[3], box[4], box[5], 0);
            s.counters["box_s"] = secondsSince(start);
        }
    });
}

// Drops the pages of every file under folder from the page cache (written back first), as if the
// files had not been read since the machine started.
inline void dropFromPageCache(const QString& folder)
{
    const int at = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (at >= 0) {
        ::syncfs(at);
        ::close(at);
    }
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const int fd = ::open(QFile::encodeName(files.next()).constData(), O_RDONLY);
        if (fd >= 0) {
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
            ::close(fd);
        }
    }
}

// A shape naming 150,000 textures A\A\...\T<i>.ACE, under `depth` folders, that lie in the shape's
// folder as a/a/.../t<i>.ace: a chain of empty folders, or with each texture there (1 x 1 pixels).
inline void manyTextureNames(benchmark::State& state, const DeviceMaker& device, int depth, bool present, bool cold)
{
    constexpr int kNames = 150'000;
    Folders folders;
    if (!folders.make())
        return state.SkipWithError("no temporary folder");
    QString chain = QStringLiteral("shape");
    benchshape::HostileShape spec;
    spec.images = kNames;
    spec.imagePrefix.clear();
    for (int d = 0; d < depth; ++d) {
        chain += QStringLiteral("/a");
        spec.imagePrefix += "A\\";
    }
    spec.imagePrefix += "T";
    spec.imageSuffix = ".ACE";
    if (!QDir().mkpath(folders.path(chain)))
        return state.SkipWithError("no folder chain");
    if (present) {
        const QByteArray texture = planesTexture(1);
        for (int i = 0; i < kNames; ++i)
            put(folders.path(chain + QStringLiteral("/t%1.ace").arg(i)), texture);
    }
    const QByteArray file = compressed(benchshape::hostileShapeData(spec), 0);
    put(folders.path(QStringLiteral("shape/shape.s")), file);
    state.counters["file_KB"] = double(file.size()) / 1024;
    if (cold)
        dropFromPageCache(folders.path(QStringLiteral("shape")));
    loadAndDraw(state, device, folders);
}

// Registers every case as "<case>/<deviceName>", each loading on a device that `device` makes.
inline void registerCases(const std::string& deviceName, const DeviceMaker& device)
{
    const auto add = [&](const std::string& name, int iterations, auto run) {
        benchmark::RegisterBenchmark((name + "/" + deviceName).c_str(),
                                     [run, device](benchmark::State& state) { run(state, device); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations);
    };
    add("ManyMissingTextures", 3, manyMissingTextures);
    add("HugeDxt1Texture/8192", 3, [](benchmark::State& s, const DeviceMaker& d) { hugeDxt1Texture(s, d, 8192); });
    add("HugeDxt1Texture/32768", 1, [](benchmark::State& s, const DeviceMaker& d) { hugeDxt1Texture(s, d, 32768); });
    add("ShapeInflatingToAGigabyte", 1, shapeInflatingToAGigabyte);
    add("OneTextureUnderManyNames", 1, oneTextureUnderManyNames);
    add("ManyLargeTextures", 1,
        [](benchmark::State& s, const DeviceMaker& d) { manyTextures(s, d, 8, planesTexture); });
    add("ManyDxt1Textures", 1,
        [](benchmark::State& s, const DeviceMaker& d) { manyTextures(s, d, 40, dxt1Texture); });
    add("OneTextureUnderHardLinks", 1, oneTextureUnderHardLinks);
    add("FourDrawnLargeTextures", 1, [](benchmark::State& s, const DeviceMaker& d) {
        benchshape::HostileShape spec;
        spec.images = spec.nodes = 4;
        spec.trilists = 4; // one on each node, each drawing its own texture
        drawShape(s, d, spec, planesTexture);
    });
    add("ManyTrilistsAndLargeTextures", 1, [](benchmark::State& s, const DeviceMaker& d) {
        benchshape::HostileShape spec;
        spec.trilists = 2'580'000;
        spec.oneIndexTrilists = true;
        spec.images = 4;
        drawShape(s, d, spec, planesTexture);
    });
    add("ManyDrawnTrilists", 1, [](benchmark::State& s, const DeviceMaker& d) {
        benchshape::HostileShape spec;
        spec.trilists = 1'900'000;
        drawShape(s, d, spec);
    });
    for (const bool loop : {false, true})
        add(loop ? "DeepHierarchy/loop" : "DeepHierarchy/chain", 1, [loop](benchmark::State& s, const DeviceMaker& d) {
            benchshape::HostileShape spec;
            spec.nodes = 20000;
            spec.trilists = 20000;
            spec.loop = loop;
            drawShape(s, d, spec, nullptr, -1.0f, true);
        });
    add("MillionKeyController", 1, [](benchmark::State& s, const DeviceMaker& d) {
        benchshape::HostileShape spec;
        spec.keys = 1000000;
        spec.trilists = 20000;
        drawShape(s, d, spec, nullptr, 0.5f);
    });
    for (const bool present : {false, true})
        for (const int depth : {0, 30, 60})
            for (const bool cold : {false, true}) {
                if (cold && (!present || depth == 30))
                    continue;
                const std::string name = std::string("ManyTextureNames/") + (present ? "present/" : "missing/") +
                                         (depth == 0 ? "flat" : std::to_string(depth)) + (cold ? "/cold" : "");
                add(name, 1, [depth, present, cold](benchmark::State& s, const DeviceMaker& d) {
                    manyTextureNames(s, d, depth, present, cold);
                });
            }
}

} // namespace hostile
