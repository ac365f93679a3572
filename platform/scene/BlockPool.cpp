/*
 * Serves requests of 1 to MaxBlock bytes from one free list per size class and passes the rest to
 * the C++ heap. Allocate pops a block, cutting up a new chunk when the list is empty, and Free
 * pushes it back. No size is stored with a block, so Free must be given the size that Allocate was
 * given. Under the address sanitizer a freed block first waits in a ring of QuarantineBlocks
 * entries.
 */
#include "platform/scene/BlockPool.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define PLATFORM_POOL_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define PLATFORM_POOL_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define PLATFORM_POOL_POISON(block, size) ((void)(block), (void)(size))
#define PLATFORM_POOL_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace Platform
{
namespace
{
constexpr std::size_t Step = 16;
constexpr std::size_t Classes = BlockPool::MaxBlock / Step;
constexpr std::size_t ChunkBytes = 64 * 1024;
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t QuarantineBlocks = 8192;
#endif

// The link lies in the free block's own first bytes, so a free list needs no memory of its own.
struct FreeBlock
{
    FreeBlock* next;
};

struct Pool
{
    std::array<FreeBlock*, Classes> free{};
    std::vector<void*> chunks;
    std::size_t inUse = 0;
    int perturb = 0; // MALLOC_PERTURB_'s byte, 0 when unset
#if defined(__SANITIZE_ADDRESS__)
    // Freed blocks, oldest first from `quarantineNext`, with their classes.
    std::vector<std::pair<void*, std::size_t>> quarantine;
    std::size_t quarantineNext = 0;
#endif

    Pool()
    {
        if (const char* value = std::getenv("MALLOC_PERTURB_"))
            perturb = std::atoi(value) & 0xff;
    }
};

// Never destroyed: objects freed during exit still come back here.
Pool& ThePool()
{
    static Pool* pool = new Pool();
    return *pool;
}

std::size_t ClassOf(std::size_t aSize)
{
    // Rounds up to a step: 1 to 16 bytes give class 0, 17 gives (17 + 15) / 16 - 1 = 1, and 1024
    // gives 63. Zero would wrap round, so callers sort it out first.
    return (aSize + Step - 1) / Step - 1;
}

void Refill(Pool& aPool, std::size_t aClass)
{
    // For class 2 the blocks have 48 bytes: 1365 of them fit, the loop starts at offset 65520, and
    // the chunk's last 16 bytes stay unused.
    const std::size_t size = (aClass + 1) * Step;
    auto* chunk = static_cast<unsigned char*>(::operator new(ChunkBytes));
    aPool.chunks.push_back(chunk);
    // Linked back to front, so blocks go out in address order.
    for (std::size_t offset = ChunkBytes / size * size; offset >= size; offset -= size)
    {
        auto* block = reinterpret_cast<FreeBlock*>(chunk + offset - size);
        block->next = aPool.free[aClass];
        aPool.free[aClass] = block;
    }
    // Only after the linking, which writes into the chunk.
    PLATFORM_POOL_POISON(chunk, ChunkBytes);
}

void Release(Pool& aPool, void* aBlock, std::size_t aClass)
{
    auto* block = static_cast<FreeBlock*>(aBlock);
    PLATFORM_POOL_UNPOISON(block, sizeof(FreeBlock));
    block->next = aPool.free[aClass];
    aPool.free[aClass] = block;
    PLATFORM_POOL_POISON(block, sizeof(FreeBlock));
}
} // namespace

void* BlockPool::Allocate(std::size_t aSize)
{
    if (aSize == 0 || aSize > MaxBlock)
        return ::operator new(aSize);
    Pool& pool = ThePool();
    const std::size_t index = ClassOf(aSize);
    if (pool.free[index] == nullptr)
        Refill(pool, index);
    FreeBlock* block = pool.free[index];
    PLATFORM_POOL_UNPOISON(block, sizeof(FreeBlock));
    pool.free[index] = block->next;
    PLATFORM_POOL_UNPOISON(block, aSize);
    ++pool.inUse;
    if (pool.perturb != 0)
        std::memset(block, pool.perturb ^ 0xff, aSize);
    return block;
}

void BlockPool::Free(void* aBlock, std::size_t aSize)
{
    if (aBlock == nullptr)
        return;
    if (aSize == 0 || aSize > MaxBlock)
    {
        ::operator delete(aBlock);
        return;
    }
    Pool& pool = ThePool();
    --pool.inUse;
    // Filled before the block is poisoned or linked: later, the write would be reported or would
    // destroy the link.
    if (pool.perturb != 0)
        std::memset(aBlock, pool.perturb, aSize);
    const std::size_t index = ClassOf(aSize);
#if defined(__SANITIZE_ADDRESS__)
    PLATFORM_POOL_POISON(aBlock, aSize);
    if (pool.quarantine.size() < QuarantineBlocks)
    {
        pool.quarantine.emplace_back(aBlock, index);
        return;
    }
    // The ring is full: the block that has waited longest goes to its free list, and the new one
    // takes its entry.
    std::pair<void*, std::size_t>& oldest = pool.quarantine[pool.quarantineNext];
    Release(pool, oldest.first, oldest.second);
    oldest = {aBlock, index};
    pool.quarantineNext = (pool.quarantineNext + 1) % QuarantineBlocks;
#else
    Release(pool, aBlock, index);
#endif
}

std::size_t BlockPool::BlocksInUse()
{
    return ThePool().inUse;
}
} // namespace Platform
