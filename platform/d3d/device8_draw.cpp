#include "platform/d3d/device8.h"

#include "platform/d3d/device_core.h"
#include "platform/d3d/resources8.h"
#include "platform/d3d/vertex_format.h"

// The device's frame: scenes, clearing, and the three ways of drawing, each checked so that the
// backend only ever reads vertices and indices that exist.
namespace d3d {

HRESULT Direct3DDevice8::BeginScene()
{
    if (core_->inScene())
        return refuse(Refusal::InScene);
    core_->setInScene(true);
    return D3D_OK;
}

HRESULT Direct3DDevice8::EndScene()
{
    if (!core_->inScene())
        return refuse(Refusal::NotInScene);
    core_->setInScene(false);
    return D3D_OK;
}

HRESULT Direct3DDevice8::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD)
{
    if (count > 0 && !rects)
        return refuse(Refusal::ClearRects);
    if ((flags & ~(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER)) != 0)
        return refuse(Refusal::ClearFlags);
    if ((flags & D3DCLEAR_ZBUFFER) && !core_->parameters().EnableAutoDepthStencil)
        return refuse(Refusal::ClearNoDepthBuffer);
    if (z < 0.0f || z > 1.0f)
        return refuse(Refusal::ClearDepth);
    if (core_->canDraw() && flags)
        core_->clear(count, rects, flags, color, z);
    return D3D_OK;
}

HRESULT Direct3DDevice8::startDraw(D3DPRIMITIVETYPE type, UINT primitiveCount, DrawCall* call)
{
    if (!core_->inScene())
        return refuse(Refusal::NotInScene);
    if (VertexCount(type, 1) == 0)
        return refuse(Refusal::PrimitiveType);
    if (!layout_.valid) // no vertex format set yet
        return refuse(Refusal::VertexFormat);
    call->type = type;
    call->primitiveCount = primitiveCount;
    call->count = VertexCount(type, primitiveCount);
    call->fvf = core_->state().fvf;
    call->layout = layout_;
    return D3D_OK;
}

HRESULT Direct3DDevice8::startStreamDraw(D3DPRIMITIVETYPE type, UINT primitiveCount, DrawCall* call,
                                         std::uint64_t* vertexCount)
{
    const HRESULT hr = startDraw(type, primitiveCount, call);
    if (FAILED(hr))
        return hr;
    if (!stream_)
        return refuse(Refusal::NoStream);
    if (streamStride_ < layout_.stride)
        return refuse(Refusal::StrideBelowFormat);
    BufferData& vb = stream_->data();
    if (vb.locked)
        return refuse(Refusal::BufferLocked);
    call->stride = streamStride_;
    call->vertices = &vb;
    *vertexCount = vb.bytes.size() / streamStride_;
    return D3D_OK;
}

HRESULT Direct3DDevice8::submitDraw(const DrawCall& call)
{
    if (call.count > 0 && core_->canDraw())
        core_->draw(call);
    return D3D_OK;
}

HRESULT Direct3DDevice8::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount)
{
    DrawCall call;
    std::uint64_t vertexCount = 0;
    const HRESULT hr = startStreamDraw(type, primitiveCount, &call, &vertexCount);
    if (FAILED(hr))
        return hr;
    if (std::uint64_t(startVertex) + call.count > vertexCount)
        return refuse(Refusal::VerticesOutside);
    call.startVertex = startVertex;
    return submitDraw(call);
}

namespace {
// The largest index an index buffer holds, worked out once after each change.
std::uint16_t largestIndex(BufferData& ib)
{
    if (!ib.maxIndexKnown) {
        std::uint16_t largest = 0;
        for (std::size_t i = 0; i + 1 < ib.bytes.size(); i += 2)
            largest = std::max<std::uint16_t>(largest, static_cast<std::uint16_t>(ib.bytes[i] | (ib.bytes[i + 1] << 8)));
        ib.maxIndex = largest;
        ib.maxIndexKnown = true;
    }
    return ib.maxIndex;
}
} // namespace

HRESULT Direct3DDevice8::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices,
                                              UINT startIndex, UINT primitiveCount)
{
    DrawCall call;
    std::uint64_t vertexCount = 0;
    const HRESULT hr = startStreamDraw(type, primitiveCount, &call, &vertexCount);
    if (FAILED(hr))
        return hr;
    if (!indices_)
        return refuse(Refusal::NoIndices);
    BufferData& ib = indices_->data();
    if (ib.locked)
        return refuse(Refusal::BufferLocked);
    const UINT count = call.count;
    if (std::uint64_t(startIndex) + count > ib.bytes.size() / 2)
        return refuse(Refusal::IndicesOutside);
    // Every index the draw reads must name a vertex of the stream: the buffer's largest index
    // settles it at once; otherwise the drawn range is looked at.
    if (std::uint64_t(baseVertex_) + largestIndex(ib) >= vertexCount) {
        for (UINT i = 0; i < count; ++i) {
            const std::size_t at = (std::size_t(startIndex) + i) * 2;
            const unsigned index = ib.bytes[at] | (ib.bytes[at + 1] << 8);
            if (std::uint64_t(baseVertex_) + index >= vertexCount)
                return refuse(Refusal::IndexOutside);
        }
    }
    call.indices = &ib;
    call.baseVertex = baseVertex_;
    call.minIndex = minIndex;
    call.numVertices = numVertices;
    call.startIndex = startIndex;
    return submitDraw(call);
}

HRESULT Direct3DDevice8::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride)
{
    DrawCall call;
    const HRESULT hr = startDraw(type, primitiveCount, &call);
    if (FAILED(hr))
        return hr;
    if (!vertices)
        return refuse(Refusal::NullPointer);
    if (stride < layout_.stride)
        return refuse(Refusal::StrideBelowFormat);
    // Direct3D leaves stream 0 unset after a draw from user memory.
    stream_.reset();
    streamStride_ = 0;
    call.stride = stride;
    call.userVertices = vertices;
    return submitDraw(call);
}

} // namespace d3d
