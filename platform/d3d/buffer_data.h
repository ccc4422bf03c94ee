#pragma once

// What a vertex or index buffer holds: its system copy and what the device knows of it. Kept
// small: a shape may make millions of tiny index buffers, so each costs what its bytes need.

#include "platform/d3d/d3d8_types.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

namespace d3d {

// A few bytes (a trilist of a triangle or two) are held in place, more on the heap.
class BufferBytes {
public:
    BufferBytes() : heap_(nullptr) {}
    ~BufferBytes() { release(); }
    BufferBytes(const BufferBytes&) = delete;
    BufferBytes& operator=(const BufferBytes&) = delete;

    // count zero bytes in place of what was held; false (holding nothing) when memory runs out.
    bool assign(std::uint32_t count)
    {
        release();
        if (count > kInPlace) {
            heap_ = new (std::nothrow) std::uint8_t[count]();
            if (!heap_)
                return false;
        } else {
            std::memset(inPlace_, 0, kInPlace);
        }
        size_ = count;
        return true;
    }

    std::uint8_t* data() { return size_ > kInPlace ? heap_ : inPlace_; }
    const std::uint8_t* data() const { return size_ > kInPlace ? heap_ : inPlace_; }
    std::size_t size() const { return size_; }
    std::uint8_t operator[](std::size_t i) const { return data()[i]; }

private:
    static constexpr std::uint32_t kInPlace = sizeof(std::uint8_t*);

    void release()
    {
        if (size_ > kInPlace)
            delete[] heap_;
        heap_ = nullptr;
        size_ = 0;
    }

    union {
        std::uint8_t* heap_;
        std::uint8_t inPlace_[kInPlace];
    };
    std::uint32_t size_ = 0;
};

// Held inside the buffer object; the backend keeps its own records of it (backend.h).
struct BufferData {
    BufferBytes bytes;
    DWORD usage = 0;
    DWORD fvf = 0;              // vertex buffers
    D3DPOOL pool = D3DPOOL_MANAGED;
    int id = 0;                 // the device's number for it, unique on the device
    std::uint16_t maxIndex = 0; // index buffers: the largest index, when maxIndexKnown
    bool index = false;         // 16-bit indices (D3DFMT_INDEX16), else vertices (D3DFMT_VERTEXDATA)
    bool locked = false;
    bool maxIndexKnown = false;

    D3DFORMAT format() const { return index ? D3DFMT_INDEX16 : D3DFMT_VERTEXDATA; }
};

} // namespace d3d
