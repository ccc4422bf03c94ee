#pragma once

// Where the GL backend keeps vertex and index buffers: many small buffers to a GL buffer (a page),
// each at an offset of its own, so that millions of tiny buffers make a few GL objects; a buffer
// too large to share a page gets one of its own. A buffer is placed, and its bytes sent, when it is
// first drawn with; a changed buffer is sent again at its next draw; room emptied of every buffer
// is taken up again.

#include "platform/d3d/buffer_data.h"
#include "platform/d3d/gl_context.h"
#include "platform/d3d/gl_state_cache.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace d3d {

class GlBufferPages {
public:
    // The backend's context and state cache; the context is current whenever bind is called.
    GlBufferPages(GlContext& context, GlStateCache& cache) : context_(context), cache_(cache) {}

    // Binds the page holding buffer to target (GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER),
    // placing it and sending its bytes as needed; the buffer's offset in the page.
    std::size_t bind(BufferData& buffer, GLenum target);
    void changed(const BufferData& buffer);
    // Forgets the buffer; a page of one buffer goes with it.
    void destroyed(const BufferData& buffer);

private:
    struct Page {
        GLuint name = 0;        // 0: the slot is free
        GLenum target = 0;
        std::uint32_t size = 0; // bytes the GL buffer holds
        std::uint32_t used = 0; // bytes handed out from its start
        std::uint32_t live = 0; // buffers placed in it now
        bool shared = false;    // small buffers share it; else it holds one large buffer
    };
    struct Placement {
        std::uint32_t page = 0;
        std::uint32_t offset = 0;
        bool dirty = true; // the system copy changed since it was sent
    };

    Placement place(const BufferData& buffer, GLenum target);
    std::uint32_t openPage(GLenum target, std::uint32_t size, bool shared);
    void bindPage(const Page& page);

    GlContext& context_;
    GlStateCache& cache_;
    std::unordered_map<const BufferData*, Placement> placements_;
    std::vector<Page> pages_;
    // The page that small vertex (0) and index (1) buffers go to next.
    std::uint32_t open_[2] = {~0u, ~0u};
};

} // namespace d3d
