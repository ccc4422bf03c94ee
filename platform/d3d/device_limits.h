#pragma once

// How much state a device keeps and how large its buffers may be: the sizes its state arrays are
// made with and the limits its calls are checked against.

#include "platform/d3d/d3d8_types.h"

namespace d3d {

// D3DRENDERSTATETYPE values below this are kept; a larger one is refused.
constexpr DWORD kRenderStateCount = 256;
// D3DTEXTURESTAGESTATETYPE values below this are kept per stage.
constexpr DWORD kStageStateCount = 32;
constexpr DWORD kTextureStages = 8;
constexpr DWORD kLights = 8;

// Back buffers: no side larger than this, at most this many buffers.
constexpr UINT kLargestBackBufferSide = 16384;
constexpr UINT kMostBackBuffers = 3;
// Vertex and index buffers: no more bytes than this.
constexpr UINT kLargestBuffer = 64u << 20;
// Textures above this side are refused: a file's size asks for no more memory than this.
constexpr DWORD kLargestTexture = 4096;

} // namespace d3d
