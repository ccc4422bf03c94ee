#include "platform/component/block_pool.h"

namespace platform::component {

namespace {

constexpr std::size_t kSlabBytes = 1 << 16;
constexpr std::size_t kAlign = alignof(std::max_align_t);
// A thread that frees more than this (objects made by another thread) passes them on.
constexpr std::size_t kMostKept = 1 << 14;
// Blocks a thread takes from the shared list or a slab at once.
constexpr std::size_t kRefill = 256;
// Pools are one per object size: a handful.
constexpr int kMostPools = 16;

std::atomic<int> poolsMade{0};

thread_local BlockPool::ThreadCache threadCaches[kMostPools];

// Hands the thread's blocks over when it ends; set up the first time the thread takes blocks.
struct ThreadEnd {
    bool armed = false;
    ~ThreadEnd()
    {
        for (BlockPool::ThreadCache& c : threadCaches)
            if (c.pool)
                c.pool->handOver(c);
    }
};
thread_local ThreadEnd threadEnd;

} // namespace

BlockPool::BlockPool(std::size_t blockSize)
    : size_(((blockSize < sizeof(Batch) ? sizeof(Batch) : blockSize) + kAlign - 1) / kAlign * kAlign),
      index_(poolsMade++)
{
}

BlockPool::ThreadCache& BlockPool::cache()
{
    return threadCaches[index_];
}

void BlockPool::handOver(ThreadCache& c) noexcept
{
    if (!c.free)
        return;
    auto* batch = reinterpret_cast<Batch*>(c.free);
    batch->last = c.last;
    batch->count = c.count;
    const std::lock_guard<std::mutex> lock(mutex_);
    batch->nextBatch = shared_;
    shared_ = batch;
    c.free = c.last = nullptr;
    c.count = 0;
}

void* BlockPool::carve()
{
    if (slabEnd_ - slab_ < std::ptrdiff_t(size_)) {
        const std::size_t bytes = size_ > kSlabBytes / 4 ? size_ : kSlabBytes;
        slab_ = static_cast<char*>(::operator new(bytes));
        slabEnd_ = slab_ + bytes;
    }
    void* block = slab_;
    slab_ += size_;
    return block;
}

void BlockPool::adopt(ThreadCache& c)
{
    threadEnd.armed = true;
    c.pool = this;
}

void BlockPool::refill(ThreadCache& c)
{
    if (!c.pool)
        adopt(c);
    const std::lock_guard<std::mutex> lock(mutex_);
    if (Batch* batch = shared_) {
        shared_ = batch->nextBatch;
        c.free = &batch->first;
        c.last = batch->last;
        c.count = batch->count;
        return;
    }
    // A run of fresh blocks at once: one lock per run instead of one per block.
    FreeBlock* first = nullptr;
    FreeBlock* previous = nullptr;
    for (std::size_t n = 0; n < kRefill; ++n) {
        auto* b = static_cast<FreeBlock*>(carve());
        b->next = nullptr;
        if (previous)
            previous->next = b;
        else
            first = b;
        previous = b;
    }
    c.free = first;
    c.last = previous;
    c.count = kRefill;
}

void* BlockPool::allocate()
{
    if (index_ >= kMostPools)
        return ::operator new(size_);
    ThreadCache& c = cache();
    if (!c.free)
        refill(c);
    FreeBlock* b = c.free;
    c.free = b->next;
    if (!c.free)
        c.last = nullptr;
    --c.count;
    return b;
}

void BlockPool::deallocate(void* block) noexcept
{
    if (!block)
        return;
    if (index_ >= kMostPools) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    ThreadCache& c = cache();
    if (!c.pool)
        adopt(c);
    b->next = c.free;
    if (!c.free)
        c.last = b;
    c.free = b;
    if (++c.count > kMostKept)
        handOver(c);
}

} // namespace platform::component
