#include "support/d3d/test_hooks.h"

#include "platform/d3d/gl_backend.h"
#include "support/d3d/recording_backend.h"
#include "support/d3d/recording_log.h"

namespace d3d {

namespace {

// Passes every call on; its first configure is the device's creation, every later one a Reset.
class HookedBackend : public Backend {
public:
    HookedBackend(std::shared_ptr<D3DTestHooks> hooks, std::unique_ptr<Backend> inner)
        : hooks_(std::move(hooks)), inner_(std::move(inner))
    {
    }

    HRESULT configure(const D3DPRESENT_PARAMETERS& parameters) override
    {
        std::deque<HRESULT>& planned = configured_ ? hooks_->resetResults : hooks_->createDeviceResults;
        if (!planned.empty()) {
            const HRESULT result = planned.front();
            planned.pop_front();
            if (FAILED(result))
                return result;
        }
        const HRESULT hr = inner_->configure(parameters);
        if (FAILED(hr))
            return hr;
        if (configured_) {
            if (hooks_->cooperativeLevel == D3DERR_DEVICENOTRESET)
                hooks_->cooperativeLevel = D3D_OK;
            hooks_->resets.push_back(parameters);
        } else {
            hooks_->created.push_back(parameters);
        }
        configured_ = true;
        return D3D_OK;
    }

    HRESULT cooperativeLevel() const override
    {
        return FAILED(hooks_->cooperativeLevel) ? hooks_->cooperativeLevel : inner_->cooperativeLevel();
    }
    void clear(const DeviceState& state, DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z) override
    {
        inner_->clear(state, count, rects, flags, color, z);
    }
    HRESULT draw(const DeviceState& state, const DrawCall& call) override { return inner_->draw(state, call); }
    HRESULT drawImage(const DeviceState& state, TextureData& picture, int x, int y, const RECT& clip,
                      D3DCOLOR color) override
    {
        return inner_->drawImage(state, picture, x, y, clip, color);
    }
    void readBackBuffer(QImage& frame) override { inner_->readBackBuffer(frame); }
    void textureCreated(TextureData& texture) override { inner_->textureCreated(texture); }
    void textureChanged(TextureData& texture, UINT level) override { inner_->textureChanged(texture, level); }
    HRESULT readTextureLevel(TextureData& texture, UINT level, std::uint8_t* bytes) override
    {
        if (!hooks_->readTextureResults.empty()) {
            const HRESULT result = hooks_->readTextureResults.front();
            hooks_->readTextureResults.pop_front();
            if (FAILED(result))
                return result;
        }
        return inner_->readTextureLevel(texture, level, bytes);
    }
    void textureDestroyed(TextureData& texture) override { inner_->textureDestroyed(texture); }
    void bufferCreated(BufferData& buffer) override { inner_->bufferCreated(buffer); }
    void bufferChanged(BufferData& buffer) override { inner_->bufferChanged(buffer); }
    void bufferDestroyed(BufferData& buffer) override { inner_->bufferDestroyed(buffer); }

private:
    std::shared_ptr<D3DTestHooks> hooks_;
    std::unique_ptr<Backend> inner_;
    bool configured_ = false;
};

class HookedFactory : public BackendFactory {
public:
    explicit HookedFactory(std::shared_ptr<D3DTestHooks> hooks) : hooks_(std::move(hooks)) {}

    BackendFeatures features() override { return hooks_->features; }
    D3DDISPLAYMODE displayMode() override { return hooks_->displayMode; }
    std::unique_ptr<Backend> create() override
    {
        std::unique_ptr<Backend> inner;
        if (hooks_->recording)
            inner = std::make_unique<RecordingBackend>(hooks_->recording);
        else
            inner = std::make_unique<GlBackend>();
        return std::make_unique<HookedBackend>(hooks_, std::move(inner));
    }

private:
    std::shared_ptr<D3DTestHooks> hooks_;
};

} // namespace

std::shared_ptr<D3DTestHooks> RecordingHooks()
{
    auto hooks = std::make_shared<D3DTestHooks>();
    hooks->features = RecordingBackend::offered();
    hooks->displayMode.Width = 1024;
    hooks->displayMode.Height = 768;
    hooks->displayMode.RefreshRate = 60;
    hooks->displayMode.Format = D3DFMT_X8R8G8B8;
    hooks->recording = std::make_shared<RecordingLog>();
    return hooks;
}

std::shared_ptr<D3DTestHooks> OpenGlHooks()
{
    auto hooks = std::make_shared<D3DTestHooks>();
    const std::shared_ptr<BackendFactory> gl = MakeGlBackendFactory();
    hooks->features = gl->features();
    hooks->displayMode = gl->displayMode();
    return hooks;
}

std::shared_ptr<BackendFactory> HookedBackends(std::shared_ptr<D3DTestHooks> hooks)
{
    return std::make_shared<HookedFactory>(std::move(hooks));
}

} // namespace d3d
