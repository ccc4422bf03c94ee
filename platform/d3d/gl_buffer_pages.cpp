#include "platform/d3d/gl_buffer_pages.h"

#include <QOpenGLExtraFunctions>

namespace d3d {

namespace {
// Small buffers share pages of this size; a buffer above a quarter of it gets a page of its own.
constexpr std::uint32_t kPageBytes = 1u << 20;
constexpr std::uint32_t kLargestSharedBuffer = kPageBytes / 4;
// Offsets in a page keep the alignment of the floats a vertex holds.
constexpr std::uint32_t kPlacementAlign = 4;
} // namespace

void GlBufferPages::bindPage(const Page& page)
{
    if (page.target == GL_ARRAY_BUFFER)
        cache_.bindArrayBuffer(page.name);
    else
        cache_.bindElementBuffer(page.name);
}

std::uint32_t GlBufferPages::openPage(GLenum target, std::uint32_t size, bool shared)
{
    // An emptied shared page of the kind is taken up again before a new one is made.
    for (std::uint32_t i = 0; i < pages_.size(); ++i) {
        Page& p = pages_[i];
        if (shared && p.shared && p.target == target && p.live == 0 && p.name != 0) {
            p.used = 0;
            return i;
        }
    }
    std::uint32_t slot = 0;
    while (slot < pages_.size() && pages_[slot].name != 0)
        ++slot;
    if (slot == pages_.size())
        pages_.emplace_back();
    Page& p = pages_[slot];
    p = Page{};
    QOpenGLExtraFunctions* x = context_.x();
    x->glGenBuffers(1, &p.name);
    p.target = target;
    p.size = size;
    p.shared = shared;
    bindPage(p);
    x->glBufferData(target, static_cast<GLsizeiptr>(size), nullptr, GL_STATIC_DRAW);
    return slot;
}

GlBufferPages::Placement GlBufferPages::place(const BufferData& b, GLenum target)
{
    const auto size = static_cast<std::uint32_t>(b.bytes.size());
    const std::uint32_t room = (size + kPlacementAlign - 1) / kPlacementAlign * kPlacementAlign;
    Placement placed;
    if (room > kLargestSharedBuffer) {
        placed.page = openPage(target, size, false);
    } else {
        std::uint32_t& open = open_[target == GL_ELEMENT_ARRAY_BUFFER ? 1 : 0];
        if (open >= pages_.size() || pages_[open].name == 0 || pages_[open].used + room > pages_[open].size)
            open = openPage(target, kPageBytes, true);
        placed.page = open;
    }
    Page& page = pages_[placed.page];
    placed.offset = page.used;
    page.used += room;
    ++page.live;
    return placed;
}

std::size_t GlBufferPages::bind(BufferData& b, GLenum target)
{
    auto it = placements_.find(&b);
    if (it == placements_.end())
        it = placements_.emplace(&b, place(b, target)).first;
    Placement& placed = it->second;
    bindPage(pages_[placed.page]);
    if (placed.dirty) {
        context_.x()->glBufferSubData(target, static_cast<GLintptr>(placed.offset),
                                      static_cast<GLsizeiptr>(b.bytes.size()), b.bytes.data());
        placed.dirty = false;
    }
    return placed.offset;
}

void GlBufferPages::changed(const BufferData& b)
{
    const auto it = placements_.find(&b);
    if (it != placements_.end())
        it->second.dirty = true;
}

void GlBufferPages::destroyed(const BufferData& b)
{
    const auto it = placements_.find(&b);
    if (it == placements_.end())
        return;
    Page& page = pages_[it->second.page];
    placements_.erase(it);
    if (--page.live > 0 || !context_.isValid())
        return;
    // An emptied shared page is taken up again; a page of one buffer goes with it.
    page.used = 0;
    if (page.shared)
        return;
    context_.makeCurrent();
    cache_.forgetBuffer(page.name);
    context_.x()->glDeleteBuffers(1, &page.name);
    page = Page{};
}

} // namespace d3d
