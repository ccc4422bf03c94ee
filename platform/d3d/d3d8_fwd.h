#pragma once

// Handles of the device's objects: reference counted, cheap to copy, empty when there is none.
// Dropping the last handle releases the object; resetting an empty handle again does nothing.

#include <memory>

namespace d3d {

class DirectX8;
class Direct3D8;
class Direct3DDevice8;
class Direct3DTexture8;
class Direct3DSurface8;
class Direct3DVertexBuffer8;
class Direct3DIndexBuffer8;
class D3DX8;
class D3DXFont;
class BackendFactory;

using DirectX8Ptr = std::shared_ptr<DirectX8>;
using Direct3D8Ptr = std::shared_ptr<Direct3D8>;
using Direct3DDevice8Ptr = std::shared_ptr<Direct3DDevice8>;
using Direct3DTexture8Ptr = std::shared_ptr<Direct3DTexture8>;
using Direct3DSurface8Ptr = std::shared_ptr<Direct3DSurface8>;
using Direct3DVertexBuffer8Ptr = std::shared_ptr<Direct3DVertexBuffer8>;
using Direct3DIndexBuffer8Ptr = std::shared_ptr<Direct3DIndexBuffer8>;
using D3DX8Ptr = std::shared_ptr<D3DX8>;
using D3DXFontPtr = std::shared_ptr<D3DXFont>;

} // namespace d3d
