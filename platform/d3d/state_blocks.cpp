#include "platform/d3d/state_blocks.h"

#include "platform/d3d/device8.h"
#include "platform/d3d/resources8.h"

namespace d3d {

template <class T>
std::uint32_t StateBlocks::Pool<T>::add(T value)
{
    if (free_.empty()) {
        items_.push_back(std::move(value));
        return static_cast<std::uint32_t>(items_.size() - 1);
    }
    const std::uint32_t place = free_.back();
    free_.pop_back();
    items_[place] = std::move(value);
    return place;
}

template <class T>
void StateBlocks::Pool<T>::release(std::uint32_t place)
{
    items_[place] = T();
    free_.push_back(place);
}

template <class T>
void StateBlocks::Pool<T>::clear()
{
    items_.clear();
    free_.clear();
}

void StateBlocks::begin()
{
    recording_ = true;
    recordingFrom_ = calls_.size();
}

void StateBlocks::add(Kind kind, std::uint8_t index, std::uint16_t type, std::uint32_t value)
{
    calls_.push_back(Call{kind, index, type, value});
}

void StateBlocks::recordTransform(D3DTRANSFORMSTATETYPE which, const D3DMATRIX& matrix)
{
    add(Kind::Transform, 0, static_cast<std::uint16_t>(which), matrices_.add(matrix));
}

void StateBlocks::recordViewport(const D3DVIEWPORT8& viewport) { add(Kind::Viewport, 0, 0, viewports_.add(viewport)); }

void StateBlocks::recordMaterial(const D3DMATERIAL8& material) { add(Kind::Material, 0, 0, materials_.add(material)); }

void StateBlocks::recordLight(DWORD index, const D3DLIGHT8& light)
{
    add(Kind::Light, static_cast<std::uint8_t>(index), 0, lights_.add(light));
}

void StateBlocks::recordLightEnable(DWORD index, BOOL enable)
{
    add(Kind::LightEnable, static_cast<std::uint8_t>(index), 0, static_cast<std::uint32_t>(enable));
}

void StateBlocks::recordRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    add(Kind::RenderState, 0, static_cast<std::uint16_t>(state), value);
}

void StateBlocks::recordTexture(DWORD stage, const Direct3DTexture8Ptr& texture)
{
    add(Kind::Texture, static_cast<std::uint8_t>(stage), 0, textures_.add(texture));
}

void StateBlocks::recordStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    add(Kind::StageState, static_cast<std::uint8_t>(stage), static_cast<std::uint16_t>(type), value);
}

void StateBlocks::recordVertexShader(DWORD fvf) { add(Kind::VertexShader, 0, 0, fvf); }

void StateBlocks::recordStreamSource(const Direct3DVertexBuffer8Ptr& buffer, UINT stride)
{
    add(Kind::StreamSource, 0, 0, streams_.add({buffer, stride}));
}

void StateBlocks::recordIndices(const Direct3DIndexBuffer8Ptr& buffer, UINT baseVertex)
{
    add(Kind::Indices, 0, 0, indices_.add({buffer, baseVertex}));
}

DWORD StateBlocks::end()
{
    recording_ = false;
    Block block;
    block.first = static_cast<std::uint32_t>(recordingFrom_);
    block.count = static_cast<std::uint32_t>(calls_.size() - recordingFrom_);
    if (freeTokens_.empty()) {
        blocks_.push_back(block);
        return static_cast<DWORD>(blocks_.size());
    }
    const DWORD token = freeTokens_.back();
    freeTokens_.pop_back();
    blocks_[token - 1] = block;
    return token;
}

void StateBlocks::abandon()
{
    if (!recording_)
        return;
    for (std::size_t i = recordingFrom_; i < calls_.size(); ++i)
        release(calls_[i]);
    calls_.resize(recordingFrom_);
    recording_ = false;
}

void StateBlocks::release(const Call& call)
{
    switch (call.kind) {
    case Kind::Transform: matrices_.release(call.value); break;
    case Kind::Viewport: viewports_.release(call.value); break;
    case Kind::Material: materials_.release(call.value); break;
    case Kind::Light: lights_.release(call.value); break;
    case Kind::Texture: textures_.release(call.value); break;
    case Kind::StreamSource: streams_.release(call.value); break;
    case Kind::Indices: indices_.release(call.value); break;
    default: break;
    }
}

const StateBlocks::Block* StateBlocks::find(DWORD token) const
{
    if (token == 0 || token > blocks_.size() || blocks_[token - 1].count == kFree)
        return nullptr;
    return &blocks_[token - 1];
}

bool StateBlocks::apply(DWORD token, Direct3DDevice8& device) const
{
    const Block* block = find(token);
    if (!block)
        return false;
    // Replayed Set calls can neither record nor remove blocks, so the calls stay in place meanwhile.
    for (std::uint32_t i = block->first; i < block->first + block->count; ++i) {
        const Call& c = calls_[i];
        switch (c.kind) {
        case Kind::RenderState: device.SetRenderState(static_cast<D3DRENDERSTATETYPE>(c.type), c.value); break;
        case Kind::StageState:
            device.SetTextureStageState(c.index, static_cast<D3DTEXTURESTAGESTATETYPE>(c.type), c.value);
            break;
        case Kind::LightEnable: device.LightEnable(c.index, static_cast<BOOL>(c.value)); break;
        case Kind::VertexShader: device.SetVertexShader(c.value); break;
        case Kind::Transform: device.SetTransform(static_cast<D3DTRANSFORMSTATETYPE>(c.type), &matrices_[c.value]); break;
        case Kind::Viewport: device.SetViewport(&viewports_[c.value]); break;
        case Kind::Material: device.SetMaterial(&materials_[c.value]); break;
        case Kind::Light: device.SetLight(c.index, &lights_[c.value]); break;
        case Kind::Texture: device.SetTexture(c.index, textures_[c.value]); break;
        case Kind::StreamSource: device.SetStreamSource(0, streams_[c.value].first, streams_[c.value].second); break;
        case Kind::Indices: device.SetIndices(indices_[c.value].first, indices_[c.value].second); break;
        }
    }
    return true;
}

bool StateBlocks::remove(DWORD token)
{
    if (!find(token))
        return false;
    Block& block = blocks_[token - 1];
    for (std::uint32_t i = block.first; i < block.first + block.count; ++i)
        release(calls_[i]);
    removedCalls_ += block.count;
    block = Block();
    freeTokens_.push_back(token);
    compact();
    return true;
}

void StateBlocks::compact()
{
    if (recording_ || removedCalls_ < 4096 || removedCalls_ * 2 < calls_.size())
        return;
    std::vector<Call> kept;
    kept.reserve(calls_.size() - removedCalls_);
    for (Block& block : blocks_) {
        if (block.count == kFree)
            continue;
        const auto first = static_cast<std::uint32_t>(kept.size());
        kept.insert(kept.end(), calls_.begin() + block.first, calls_.begin() + block.first + block.count);
        block.first = first;
    }
    calls_ = std::move(kept);
    removedCalls_ = 0;
}

void StateBlocks::clear()
{
    calls_.clear();
    blocks_.clear();
    freeTokens_.clear();
    removedCalls_ = 0;
    recording_ = false;
    matrices_.clear();
    viewports_.clear();
    materials_.clear();
    lights_.clear();
    textures_.clear();
    streams_.clear();
    indices_.clear();
}

} // namespace d3d
