// Fixed-function vertex formats and the vertices a draw reads.

#include "platform/d3d/vertex_format.h"

#include <gtest/gtest.h>

namespace {

using namespace d3d;

TEST(VertexFormat, VerticesADrawReads)
{
    EXPECT_EQ(VertexCount(D3DPT_TRIANGLELIST, 10), 30u);
    EXPECT_EQ(VertexCount(D3DPT_TRIANGLEFAN, 10), 12u);
    EXPECT_EQ(VertexCount(D3DPT_TRIANGLESTRIP, 24), 26u);
    EXPECT_EQ(VertexCount(D3DPT_TRIANGLESTRIP, 0), 0u);
    EXPECT_EQ(VertexCount(9, 3), 0u);
}

TEST(VertexFormat, Layouts)
{
    struct Case {
        DWORD fvf;
        bool valid;
        UINT stride;
        int normal, diffuse, texCoord;
        bool transformed;
    };
    const Case cases[] = {
        {0x112, true, 32, 12, -1, 24, false},
        {D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1, true, 24, -1, 12, 16, false},
        {D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, true, 28, -1, 16, 20, true},
        {D3DFVF_XYZ, true, 12, -1, -1, -1, false},
        {D3DFVF_XYZRHW | D3DFVF_NORMAL, false, 0, -1, -1, -1, true},
        {D3DFVF_NORMAL, false, 0, -1, -1, -1, false},
        {D3DFVF_XYZ | 0x200, false, 0, -1, -1, -1, false}, // two texture sets
        {D3DFVF_XYZ | D3DFVF_SPECULAR, false, 0, -1, -1, -1, false},
    };
    for (const Case& c : cases) {
        const FvfLayout l = LayoutOf(c.fvf);
        EXPECT_EQ(l.valid, c.valid) << std::hex << c.fvf;
        if (!c.valid)
            continue;
        EXPECT_EQ(l.stride, c.stride) << std::hex << c.fvf;
        EXPECT_EQ(l.normal, c.normal) << std::hex << c.fvf;
        EXPECT_EQ(l.diffuse, c.diffuse) << std::hex << c.fvf;
        EXPECT_EQ(l.texCoord, c.texCoord) << std::hex << c.fvf;
        EXPECT_EQ(l.transformed, c.transformed) << std::hex << c.fvf;
    }
}

} // namespace
