/*
 * Names each way a call can be refused through one X-macro list. Both the Refusal enum below and
 * the table of names and texts in refusals.cpp expand that list in the same order. A RefusalRecord
 * per device keeps the rule of the latest refused call, and refuse both records it and hands back
 * D3DERR_INVALIDCALL, so each refusal site is a single return of refuse(rule). Adding a rule means
 * adding one row to the list: its enumerator, its name string and its text all come from that row,
 * and nothing else has to be kept in step.
 */
#pragma once

// The rules by which the device refuses a call. A refused call returns D3DERR_INVALIDCALL as
// Direct3D's does; the rule that refused it is kept (LastRefusal) so that a test can assert which
// rule it was, and a debug line names it (logging category "plinthwork.d3d").

#include "platform/d3d/d3d8_types.h"

namespace d3d {

// One row per rule: its name, and what it refuses.
#define D3D_REFUSALS(X)                                                                                        \
    X(NullPointer, "a pointer the call needs is null")                                                       \
    X(UnknownAdapter, "only adapter 0 with a HAL device is offered")                                         \
    X(UnknownFormat, "a display or back-buffer format without a pixel size")                                 \
    X(VertexProcessing, "no vertex processing was chosen")                                                    \
    X(MultiSampleType, "the multisample type is not offered")                                                 \
    X(DepthFormat, "the depth format is not offered")                                                         \
    X(NoWindowForSize, "a windowed back buffer of 0 x 0 without a window to take its size from")             \
    X(BackBufferEmpty, "a back-buffer side of 0")                                                             \
    X(BackBufferTooLarge, "a back-buffer side above the largest one")                                         \
    X(TooManyBackBuffers, "more back buffers than are offered")                                               \
    X(BackBufferIndex, "no back buffer of that number and type")                                              \
    X(PartialPresent, "only whole-buffer presents: every argument null")                                      \
    X(InScene, "not allowed between BeginScene and EndScene")                                                 \
    X(NotInScene, "only between BeginScene and EndScene")                                                     \
    X(RecordingStateBlock, "not allowed while a state block is recorded")                                     \
    X(NotRecordingStateBlock, "EndStateBlock without BeginStateBlock")                                        \
    X(UnknownStateBlock, "no state block has this token")                                                     \
    X(TextureEmpty, "a texture side of 0")                                                                    \
    X(TextureTooLarge, "a texture side above the device's largest")                                           \
    X(TextureUsage, "render-target and depth-stencil textures are not offered")                               \
    X(TextureFormat, "the device offers no textures of the format")                                           \
    X(TextureNotPowerOfTwo, "the device takes only sides that are powers of two")                             \
    X(BufferSize, "a buffer of 0 bytes or above the largest one")                                             \
    X(IndexFormat, "only 16-bit indices")                                                                     \
    X(ClearRects, "a rectangle count without rectangles")                                                     \
    X(ClearFlags, "unknown clear flags, or the stencil, which there is none of")                              \
    X(ClearNoDepthBuffer, "clearing depth without a depth buffer")                                            \
    X(ClearDepth, "a clear depth outside 0..1")                                                               \
    X(TransformType, "only the world, view and projection transforms")                                       \
    X(ViewportEmpty, "a viewport side of 0")                                                                  \
    X(ViewportOutside, "the viewport reaches past the back buffer")                                           \
    X(ViewportDepth, "MinZ or MaxZ outside 0..1")                                                             \
    X(LightIndex, "no light of that number")                                                                  \
    X(LightType, "an unknown light type")                                                                     \
    X(RenderStateType, "a render state the device does not keep")                                             \
    X(TextureStage, "no texture stage of that number")                                                        \
    X(StageStateType, "a texture-stage state the device does not keep")                                       \
    X(OtherDevice, "a resource made on another device")                                                       \
    X(StreamNumber, "only stream 0")                                                                          \
    X(StreamStride, "a vertex buffer with a stride of 0")                                                     \
    X(VertexFormat, "no vertex format, or one the device does not draw")                                      \
    X(PrimitiveType, "an unknown primitive type")                                                             \
    X(NoStream, "no vertex buffer on stream 0")                                                               \
    X(NoIndices, "no index buffer set")                                                                       \
    X(StrideBelowFormat, "a stride smaller than a vertex of the format")                                      \
    X(BufferLocked, "a buffer the draw reads is locked")                                                      \
    X(VerticesOutside, "the draw reads vertices past the end of the stream")                                  \
    X(IndicesOutside, "the draw reads indices past the end of the index buffer")                              \
    X(IndexOutside, "an index names a vertex past the end of the stream")                                     \
    X(LevelIndex, "no level of that number")                                                                  \
    X(Locked, "locked already")                                                                               \
    X(NotLocked, "not locked")                                                                                \
    X(RectOutside, "the rectangle is empty or reaches outside the surface")                                   \
    X(RectNotOnBlocks, "a DXT1 surface is locked in whole 4 x 4 blocks")                                      \
    X(RangeOutside, "the range reaches past the end of the buffer")

// The enumerators are D3D_REFUSALS expanded with X keeping only the name, so their values follow
// the rows: None is 0, NullPointer 1, UnknownAdapter 2, and so on. RefusalName and RefusalText use
// this value as the index into their table, which starts with its own None row. That is why None
// must stay first here, and why no enumerator may be added outside the macro or given an explicit
// value: either would shift every later rule onto another rule's name and text.
enum class Refusal {
    // Held by a record before any call is refused. It has its own row in the table ("nothing was
    // refused") rather than a row in the macro list, so it is never the rule of a refusal.
    None,
// Each row becomes its name followed by a comma, which the enum accepts after the last enumerator
// too. The text argument is dropped here and is used only by the table.
#define D3D_REFUSAL_ID(name, text) name,
    // Reordering rows is harmless because the table expands the same list in the same order; only
    // the numeric values of the enumerators change.
    D3D_REFUSALS(D3D_REFUSAL_ID)
#undef D3D_REFUSAL_ID
};

// "TextureFormat"; "None" for Refusal::None.
const char* RefusalName(Refusal rule);
// What the rule refuses, for messages.
const char* RefusalText(Refusal rule);

// The last rule that refused a call of one device (or one Direct3D object).
class RefusalRecord {
public:
    // Keeps the rule and returns D3DERR_INVALIDCALL, the result of every refused call.
    HRESULT refuse(Refusal rule);
    // Stays unchanged through successful calls, so it names the rule of the latest refusal, which
    // need not be the latest call. A test checking one call should also check that the call
    // failed, for example by its HRESULT.
    Refusal last() const { return last_; }

private:
    // Written only by refuse (or by copying the record); nothing here sets it back to None.
    Refusal last_ = Refusal::None;
};

} // namespace d3d
