#include "platform/d3d/test_hooks.h"

#include "platform/d3d/recording_backend.h"

#include <algorithm>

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
    void draw(const DeviceState& state, const DrawCall& call) override { inner_->draw(state, call); }
    void drawImage(const DeviceState& state, TextureData& picture, int x, int y, const RECT& clip, D3DCOLOR color) override
    {
        inner_->drawImage(state, picture, x, y, clip, color);
    }
    void readBackBuffer(QImage& frame) override { inner_->readBackBuffer(frame); }
    void textureCreated(TextureData& texture) override { inner_->textureCreated(texture); }
    void textureChanged(TextureData& texture) override { inner_->textureChanged(texture); }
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
    HookedFactory(std::shared_ptr<D3DTestHooks> hooks, std::shared_ptr<BackendFactory> real)
        : hooks_(std::move(hooks)), real_(std::move(real))
    {
    }

    // The hooks are read at every question, so a test may change them between calls.
    BackendFeatures features() override
    {
        BackendFeatures f = inner()->features();
        if (hooks_->depthD16)
            f.depth16 = *hooks_->depthD16;
        if (hooks_->multisample2)
            f.maxSamples = *hooks_->multisample2 ? std::max(f.maxSamples, 2) : 1;
        if (hooks_->displayMode)
            f.displayMode = hooks_->displayMode;
        if (hooks_->caps)
            f.caps = hooks_->caps;
        std::vector<D3DFORMAT>& formats = f.textureFormats;
        for (D3DFORMAT withheld : hooks_->withheldFormats)
            formats.erase(std::remove(formats.begin(), formats.end(), withheld), formats.end());
        return f;
    }

    std::unique_ptr<Backend> create() override { return std::make_unique<HookedBackend>(hooks_, inner()->create()); }

private:
    std::shared_ptr<BackendFactory> inner() const
    {
        return hooks_->recording ? MakeRecordingBackendFactory(hooks_->recording) : real_;
    }

    std::shared_ptr<D3DTestHooks> hooks_;
    std::shared_ptr<BackendFactory> real_;
};

} // namespace

std::shared_ptr<BackendFactory> HookedBackendFactory(std::shared_ptr<D3DTestHooks> hooks,
                                                     std::shared_ptr<BackendFactory> real)
{
    return std::make_shared<HookedFactory>(std::move(hooks), std::move(real));
}

} // namespace d3d
