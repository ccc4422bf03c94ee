#include "support/d3d/recording_device.h"

namespace d3d {

Direct3DDevice8Ptr CreateRecordingDevice(UINT width, UINT height, bool keepLines,
                                         std::shared_ptr<D3DTestHooks>* hooksOut)
{
    const std::shared_ptr<D3DTestHooks> hooks = RecordingHooks();
    hooks->recording->setKeepLines(keepLines);
    if (hooksOut)
        *hooksOut = hooks;
    Direct3D8Ptr direct3d = DirectX8::Create(HookedBackends(hooks))->Direct3DCreate();
    D3DPRESENT_PARAMETERS parameters;
    parameters.BackBufferWidth = width;
    parameters.BackBufferHeight = height;
    parameters.BackBufferFormat = D3DFMT_A8R8G8B8;
    parameters.BackBufferCount = 1;
    parameters.Windowed = TRUE;
    parameters.EnableAutoDepthStencil = TRUE;
    parameters.AutoDepthStencilFormat = D3DFMT_D16;
    Direct3DDevice8Ptr device;
    direct3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                           &parameters, &device);
    return device;
}

} // namespace d3d
