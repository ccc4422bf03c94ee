#include "support/d3d/recording_backend.h"

#include "platform/d3d/gl_mapping.h"
#include "support/d3d/recording_log.h"

#include <cstring>

namespace d3d {

RecordingBackend::RecordingBackend(std::shared_ptr<RecordingLog> log) : log_(std::move(log)) {}

BackendFeatures RecordingBackend::offered()
{
    BackendFeatures features;
    features.available = true;
    // The formats the GL backend takes on Mesa (DXT1 included), so that device logic meets the
    // device the program gets.
    features.textureFormats = gl::TextureFormats(true);
    features.depth16 = true;
    features.maxSamples = 4;
    features.maxAnisotropy = 16;
    features.nonPowerOfTwo = true;
    features.maxTextureSize = 8192;
    return features;
}

void RecordingBackend::log(const QString& line) { log_->add(line); }

HRESULT RecordingBackend::configure(const D3DPRESENT_PARAMETERS& pp)
{
    width_ = pp.BackBufferWidth;
    height_ = pp.BackBufferHeight;
    haveLast_ = false;
    if (log_->keepLines())
        log(QStringLiteral("Configure %1x%2 windowed=%3 buffers=%4 samples=%5 depth=%6")
                .arg(width_).arg(height_).arg(pp.Windowed).arg(pp.BackBufferCount).arg(pp.MultiSampleType)
                .arg(pp.EnableAutoDepthStencil ? DWORD(pp.AutoDepthStencilFormat) : DWORD(0)));
    return D3D_OK;
}

void RecordingBackend::clear(const DeviceState&, DWORD count, const D3DRECT*, DWORD flags, D3DCOLOR color, float z)
{
    if (flags & D3DCLEAR_TARGET)
        cleared_ = color;
    if (log_->keepLines())
        log(QStringLiteral("Clear %1 %2 %3 %4").arg(flags).arg(color, 8, 16, QLatin1Char('0')).arg(z).arg(count));
    else
        log_->tally();
}

// A draw lists the states that changed since the previous draw, the way the GL backend's cache
// would send them, then the draw itself.
HRESULT RecordingBackend::draw(const DeviceState& s, const DrawCall& call)
{
    if (!log_->keepLines()) {
        log_->tally();
        return D3D_OK;
    }
    for (DWORD i = 0; i < kRenderStateCount; ++i)
        if (!haveLast_ || s.renderStates[i] != last_.renderStates[i])
            log(QStringLiteral("SetRenderState %1 %2").arg(i).arg(s.renderStates[i]));
    for (DWORD t = 0; t < kStageStateCount; ++t)
        if (!haveLast_ || s.stageStates[0][t] != last_.stageStates[0][t])
            log(QStringLiteral("SetTextureStageState 0 %1 %2").arg(t).arg(s.stageStates[0][t]));
    if (!haveLast_ || s.textures[0] != last_.textures[0])
        log(QStringLiteral("SetTexture 0 %1").arg(s.textures[0] ? QStringLiteral("tex#%1").arg(s.textures[0]->id)
                                                                 : QStringLiteral("none")));
    if (!haveLast_ || std::memcmp(&s.world, &last_.world, sizeof s.world) != 0)
        log(QStringLiteral("SetTransform world"));
    if (call.indices)
        log(QStringLiteral("DrawIndexed %1 %2 %3 %4 %5 fvf=%6 vb#%7 ib#%8")
                .arg(call.type).arg(call.minIndex).arg(call.numVertices).arg(call.startIndex).arg(call.primitiveCount)
                .arg(call.fvf, 0, 16).arg(call.vertices->id).arg(call.indices->id));
    else
        log(QStringLiteral("Draw %1 %2 %3 fvf=%4").arg(call.type).arg(call.startVertex).arg(call.primitiveCount)
                .arg(call.fvf, 0, 16));
    last_ = s;
    haveLast_ = true;
    return D3D_OK;
}

HRESULT RecordingBackend::drawImage(const DeviceState&, TextureData& picture, int x, int y, const RECT& clip,
                                   D3DCOLOR color)
{
    const TextureData::Level& l = picture.levels.front();
    log(QStringLiteral("DrawImage %1 %2 %3x%4 clip %5 %6 %7 %8 %9")
            .arg(x).arg(y).arg(l.width).arg(l.height).arg(clip.left).arg(clip.top).arg(clip.right).arg(clip.bottom)
            .arg(color, 8, 16, QLatin1Char('0')));
    return D3D_OK;
}

void RecordingBackend::readBackBuffer(QImage& frame)
{
    log(QStringLiteral("ReadBackBuffer"));
    const QSize size(static_cast<int>(width_), static_cast<int>(height_));
    if (frame.size() != size || frame.format() != kFrameFormat)
        frame = QImage(size, kFrameFormat);
    frame.fill(cleared_ | 0xFF000000u);
}

void RecordingBackend::textureCreated(TextureData& t)
{
    ++log_->liveResources;
    log(QStringLiteral("CreateTexture tex#%1 %2x%3 levels=%4 format=%5")
            .arg(t.id).arg(t.levels.front().width).arg(t.levels.front().height).arg(t.levels.size()).arg(t.format));
}

void RecordingBackend::textureDestroyed(TextureData& t)
{
    --log_->liveResources;
    log(QStringLiteral("ReleaseTexture tex#%1").arg(t.id));
}

void RecordingBackend::bufferCreated(BufferData& b)
{
    ++log_->liveResources;
    log(QStringLiteral("CreateBuffer %1#%2 %3").arg(b.index ? "ib" : "vb").arg(b.id).arg(b.bytes.size()));
}

void RecordingBackend::bufferDestroyed(BufferData& b)
{
    --log_->liveResources;
    log(QStringLiteral("ReleaseBuffer %1#%2").arg(b.index ? "ib" : "vb").arg(b.id));
}

} // namespace d3d
