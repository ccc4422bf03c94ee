#pragma once

// Binary shapes built to cost much, written token by token as readFile gives a shape's data: a few
// vertices, and whatever the benchmark makes large (trilists, a chain of nodes, animation keys).

#include <QByteArray>
#include <QtEndian>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace benchshape {

// Binary shape tokens written in place: a token's length is filled in when it ends.
class TokenWriter {
public:
    explicit TokenWriter(qsizetype reserve) { bytes_.reserve(reserve); }

    void begin(quint16 id, const char* label = "")
    {
        i32(id);
        open_.push_back(bytes_.size());
        i32(0);
        const qsizetype length = qsizetype(std::strlen(label));
        bytes_.append(char(length));
        for (qsizetype i = 0; i < length; ++i) {
            bytes_.append(label[i]);
            bytes_.append('\0');
        }
    }
    void end()
    {
        const qsizetype at = open_.back();
        open_.pop_back();
        qToLittleEndian(qint32(bytes_.size() - at - 4), bytes_.data() + at);
    }
    void i32(qint32 v)
    {
        char raw[4];
        qToLittleEndian(v, raw);
        bytes_.append(raw, 4);
    }
    void f32(float v)
    {
        qint32 bits;
        std::memcpy(&bits, &v, 4);
        i32(bits);
    }
    void str16(const char* text)
    {
        const qsizetype length = qsizetype(std::strlen(text));
        bytes_.append(char(length & 0xFF));
        bytes_.append(char(length >> 8));
        for (qsizetype i = 0; i < length; ++i) {
            bytes_.append(text[i]);
            bytes_.append('\0');
        }
    }
    // A token holding only values.
    void leaf(quint16 id, std::initializer_list<qint32> values)
    {
        begin(id);
        for (qint32 v : values)
            i32(v);
        end();
    }
    QByteArray take() { return std::move(bytes_); }

private:
    QByteArray bytes_;
    std::vector<qsizetype> open_;
};

// A vertex_idxs token of `triangles` times the triangle 0 1 2.
inline void triangleList(TokenWriter& w, qint32 triangles)
{
    w.begin(63);
    w.i32(triangles * 3);
    for (qint32 t = 0; t < triangles; ++t)
        for (qint32 i = 0; i < 3; ++i)
            w.i32(i);
    w.end();
}

struct HostileShape {
    qint64 trilists = 1;
    bool oneIndexTrilists = false; // index 0 alone, else `triangles` times the triangle 0 1 2
    qint32 triangles = 1;
    // Nodes in a chain, each the parent of the next; trilist t is drawn on node t % nodes, each
    // node with its own vertex and primitive state.
    qint32 nodes = 1;
    bool loop = false; // node 1's parent is the last node: a damaged hierarchy that loops
    // Keys of a position controller on node 0, all but the first at frame keyFrame, in an
    // animation of frameCount frames (none without keys).
    qint32 keys = 0;
    qint32 keyFrame = 1 << 30;
    qint32 frameCount = 1 << 30;
    // Images, each shown by a texture of its own (a host may set each one's texture); node n's
    // primitive state draws texture n % images, so that nodes >= images draws every one. Image i is
    // named imagePrefix + i + imageSuffix.
    qint32 images = 0;
    std::string imagePrefix = "t";
    std::string imageSuffix = ".ace";
};

// The shape's data as readFile gives it.
inline QByteArray hostileShapeData(const HostileShape& spec)
{
    const qint64 imageBytes = 60 + 2 * qint64(spec.imagePrefix.size() + spec.imageSuffix.size());
    TokenWriter w(qsizetype(spec.trilists * (28 + 12 * qint64(spec.triangles)) + qint64(spec.nodes) * 160 +
                            qint64(spec.keys) * 26 + qint64(spec.images) * imageBytes + 4096));
    w.begin(71);
    w.leaf(70, {0, 0});
    w.begin(68);
    w.i32(1);
    w.begin(69);
    w.begin(3);
    w.f32(0);
    w.f32(0);
    w.f32(0);
    w.end();
    w.f32(10);
    w.end();
    w.end();
    w.begin(72);
    w.i32(1);
    w.begin(129);
    w.str16("TexDiff");
    w.end();
    w.end();
    w.begin(74);
    w.i32(1);
    w.begin(150);
    w.str16("MipLinear");
    w.end();
    w.end();
    const float corners[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    w.begin(7);
    w.i32(3);
    for (const auto& p : corners) {
        w.begin(2);
        for (float v : p)
            w.f32(v);
        w.end();
    }
    w.end();
    w.begin(9);
    w.i32(3);
    for (const auto& p : corners) {
        w.begin(8);
        w.f32(p[0]);
        w.f32(p[1]);
        w.end();
    }
    w.end();
    w.begin(5);
    w.i32(1);
    w.begin(3);
    w.f32(0);
    w.f32(0);
    w.f32(1);
    w.end();
    w.end();
    w.leaf(76, {0});
    w.leaf(11, {0});
    // Each node a little turned and moved, so that a chain's matrices are not all the identity.
    w.begin(66);
    w.i32(spec.nodes);
    for (qint32 n = 0; n < spec.nodes; ++n) {
        w.begin(65, n == 0 ? "MAIN" : "PART");
        for (float v : {1.f, 0.001f, 0.f, -0.001f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.01f, 0.f, 0.f})
            w.f32(v);
        w.end();
    }
    w.end();
    w.begin(14);
    w.i32(spec.images);
    for (qint32 i = 0; i < spec.images; ++i) {
        w.begin(13);
        w.str16((spec.imagePrefix + std::to_string(i) + spec.imageSuffix).c_str());
        w.end();
    }
    w.end();
    w.begin(16);
    w.i32(spec.images);
    for (qint32 i = 0; i < spec.images; ++i)
        w.leaf(15, {i, 0, -3, qint32(0xff000000)});
    w.end();
    w.leaf(18, {0});
    w.leaf(79, {0});
    w.begin(47);
    w.i32(spec.nodes);
    for (qint32 n = 0; n < spec.nodes; ++n)
        w.leaf(46, {0, n, -5, 0, 2});
    w.end();
    w.begin(55);
    w.i32(spec.nodes);
    for (qint32 n = 0; n < spec.nodes; ++n) {
        w.begin(54);
        w.i32(0);
        w.i32(0);
        if (spec.images > 0)
            w.leaf(61, {1, n % spec.images});
        else
            w.leaf(61, {0});
        w.f32(0);
        w.i32(n);
        w.i32(0);
        w.i32(0);
        w.i32(1);
        w.end();
    }
    w.end();
    w.begin(31);
    w.i32(1);
    w.begin(32);
    w.leaf(33, {0});
    w.begin(36);
    w.i32(1);
    w.begin(37);
    w.begin(34);
    w.begin(35);
    w.f32(100);
    w.end();
    w.begin(67);
    w.i32(spec.nodes);
    for (qint32 n = 0; n < spec.nodes; ++n)
        w.i32(spec.loop && n == 1 ? spec.nodes - 1 : n - 1);
    w.end();
    w.end();
    w.begin(38);
    w.i32(1);
    w.begin(39);
    w.leaf(40, {0x400, -1, -1, 0x1d2, 0x1c4});
    w.begin(50);
    w.i32(3);
    for (qint32 i = 0; i < 3; ++i) {
        w.begin(48);
        for (qint32 v : {0, i, 0, -1, 0})
            w.i32(v);
        w.leaf(49, {1, i});
        w.end();
    }
    w.end();
    w.leaf(52, {0});
    w.begin(53);
    const bool switches = spec.nodes > 1;
    w.i32(qint32(spec.trilists * (switches ? 2 : 1) + (switches ? 0 : 1)));
    if (!switches)
        w.leaf(56, {0});
    for (qint64 t = 0; t < spec.trilists; ++t) {
        if (switches)
            w.leaf(56, {qint32(t % spec.nodes)});
        w.begin(60);
        if (spec.oneIndexTrilists)
            w.leaf(63, {1, 0});
        else
            triangleList(w, spec.triangles);
        w.end();
    }
    w.end(); // primitives
    w.end(); // sub_object
    w.end(); // sub_objects
    w.end(); // distance_level
    w.end(); // distance_levels
    w.end(); // lod_control
    w.end(); // lod_controls
    if (spec.keys > 0) {
        w.begin(29);
        w.i32(1);
        w.begin(28);
        w.i32(spec.frameCount);
        w.i32(30);
        w.begin(27);
        w.i32(1);
        w.begin(26, "MAIN");
        w.begin(25);
        w.i32(1);
        w.begin(21);
        w.i32(spec.keys);
        for (qint32 k = 0; k < spec.keys; ++k) {
            w.begin(19);
            w.i32(k == 0 ? 0 : spec.keyFrame);
            w.f32(0);
            w.f32(float(k == 0 ? 0 : 1));
            w.f32(0);
            w.end();
        }
        w.end(); // linear_pos
        w.end(); // controllers
        w.end(); // anim_node
        w.end(); // anim_nodes
        w.end(); // animation
        w.end(); // animations
    }
    w.end(); // shape
    return QByteArray("JINX0s1b______\r\n") + w.take();
}

} // namespace benchshape
