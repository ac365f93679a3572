#pragma once

#include <cstddef>
#include <new>

namespace Platform
{
/// Memory for scene objects and components. Blocks come in sizes of 16-byte steps up to
/// MaxBlock; each size has a free list, refilled from large chunks. A component destroyed and
/// re-added gets its old block back while it is still in the cache, the objects of a level sit
/// close together, and freeing a level is a push per block instead of a heap free each (no
/// consolidation passes in the C heap). Chunks stay for the next level; larger requests go to
/// the C++ heap. Main thread only, as the whole scene.
///
/// With MALLOC_PERTURB_ set, blocks are filled as glibc fills its own (freed ones with the
/// value, handed-out ones with its complement), so reads of freed or fresh memory show. Under
/// the address sanitizer free blocks are poisoned and wait in a quarantine before reuse, so a
/// read of a freed component or object is reported as it would be in the C heap.
class BlockPool
{
public:
    static constexpr std::size_t MaxBlock = 1024;

    static void* Allocate(std::size_t aSize);
    static void Free(void* aBlock, std::size_t aSize);
    /// Blocks handed out and not yet freed (requests above MaxBlock are not counted).
    static std::size_t BlocksInUse();
};
/// A standard allocator over BlockPool, for the small lists every object carries.
template <class T>
struct BlockAllocator
{
    using value_type = T;

    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>& /*aOther*/)
    {
    }

    T* allocate(std::size_t aCount) { return static_cast<T*>(BlockPool::Allocate(aCount * sizeof(T))); }
    void deallocate(T* aBlock, std::size_t aCount) { BlockPool::Free(aBlock, aCount * sizeof(T)); }

    template <class U>
    bool operator==(const BlockAllocator<U>& /*aOther*/) const
    {
        return true;
    }
};
} // namespace Platform

/// Inside a class body: instances of the class (and of its subclasses, with a virtual
/// destructor) are allocated from BlockPool. Over-aligned subclasses use the C++ heap.
#define PLATFORM_BLOCK_POOLED                                                                                \
public:                                                                                                      \
    static void* operator new(std::size_t aSize)                                                             \
    {                                                                                                        \
        return ::Platform::BlockPool::Allocate(aSize);                                                       \
    }                                                                                                        \
    static void operator delete(void* aBlock, std::size_t aSize)                                             \
    {                                                                                                        \
        ::Platform::BlockPool::Free(aBlock, aSize);                                                          \
    }                                                                                                        \
    static void* operator new(std::size_t aSize, std::align_val_t aAlignment)                                \
    {                                                                                                        \
        return ::operator new(aSize, aAlignment);                                                            \
    }                                                                                                        \
    static void operator delete(void* aBlock, std::size_t, std::align_val_t aAlignment)                      \
    {                                                                                                        \
        ::operator delete(aBlock, aAlignment);                                                               \
    }
