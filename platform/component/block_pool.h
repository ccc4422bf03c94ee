#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <new>

// Fixed-size blocks for objects made by the hundred thousand (the items of a large file): carved
// from large slabs and kept on free lists, so that making and freeing one costs a few pointer moves
// instead of a trip through the general allocator. Each thread keeps its own list, so the common
// path takes no lock and no locked instruction; a thread hands its blocks over to a shared list
// when its list grows long or the thread ends. Slabs are never given back to the system: freed
// blocks wait for the next object of the same size.
namespace platform::component {

class BlockPool {
public:
    explicit BlockPool(std::size_t blockSize);
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* allocate();
    void deallocate(void* block) noexcept;

    struct FreeBlock {
        FreeBlock* next;
    };
    // A list of free blocks handed over whole; its first block holds this.
    struct Batch {
        FreeBlock first;
        Batch* nextBatch;
        FreeBlock* last;
        std::size_t count;
    };
    // A thread's own blocks of one pool. Plain data, so that reaching it costs no check whether
    // the thread has set it up; the thread's end hands the blocks over (see refill).
    struct ThreadCache {
        BlockPool* pool;
        FreeBlock* free;
        FreeBlock* last; // of the list, so that it is handed over without a walk
        std::size_t count;
    };

private:
    ThreadCache& cache();
    void* carve();
    void refill(ThreadCache& c);
    // Makes `c` this thread's cache of this pool, handed over when the thread ends.
    void adopt(ThreadCache& c);
public:
    void handOver(ThreadCache& c) noexcept;

private:

    const std::size_t size_;
    const int index_;
    std::mutex mutex_;
    // Under mutex_: blocks handed over by threads, and the rest of the slab being carved.
    Batch* shared_ = nullptr;
    char* slab_ = nullptr;
    char* slabEnd_ = nullptr;
};

// The pool of blocks of `Size` bytes. A block may go back to another copy of this pool (a
// library linking this code too): blocks of one size are interchangeable.
template <std::size_t Size>
BlockPool& blockPool()
{
    static BlockPool* pool = new BlockPool(Size); // never destroyed: objects may outlive statics
    return *pool;
}

// The class-level operator new and delete of a class T made in large numbers, to be called from
// its own operators. A class derived from T with another size takes the general allocator.
template <class T>
void* pooledNew(std::size_t size)
{
    return size == sizeof(T) ? blockPool<sizeof(T)>().allocate() : ::operator new(size);
}
template <class T>
void pooledDelete(void* p, std::size_t size) noexcept
{
    if (size == sizeof(T))
        blockPool<sizeof(T)>().deallocate(p);
    else
        ::operator delete(p);
}

} // namespace platform::component
