#pragma once

#include "platform/d3d/backend.h"

#include <memory>

namespace d3d {

class RecordingLog;

// Carries nothing out: writes each call into a log. The back buffer reads back as the last clear
// colour.
class RecordingBackend : public Backend {
public:
    explicit RecordingBackend(std::shared_ptr<RecordingLog> log);

    // What a capable adapter that needs no GL states: what device logic is tested against.
    static BackendFeatures offered();

    HRESULT configure(const D3DPRESENT_PARAMETERS& parameters) override;
    HRESULT cooperativeLevel() const override { return D3D_OK; }
    void clear(const DeviceState& state, DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z) override;
    HRESULT draw(const DeviceState& state, const DrawCall& call) override;
    HRESULT drawImage(const DeviceState& state, TextureData& picture, int x, int y, const RECT& clip,
                      D3DCOLOR color) override;
    void readBackBuffer(QImage& frame) override;
    void textureCreated(TextureData& texture) override;
    void textureChanged(TextureData&, UINT) override {}
    // It holds no level: the zeros stand.
    HRESULT readTextureLevel(TextureData&, UINT, std::uint8_t*) override { return D3D_OK; }
    void textureDestroyed(TextureData& texture) override;
    void bufferCreated(BufferData& buffer) override;
    void bufferChanged(BufferData&) override {}
    void bufferDestroyed(BufferData& buffer) override;

private:
    void log(const QString& line);

    std::shared_ptr<RecordingLog> log_;
    UINT width_ = 0, height_ = 0;
    D3DCOLOR cleared_ = 0;
    DeviceState last_;
    bool haveLast_ = false;
};

} // namespace d3d
