#pragma once
// Counts every allocation of the binary that includes this header, so a test or benchmark can check
// that warm code allocates nothing. Include it in exactly one source file of a binary: it replaces
// the global operator new and delete (the whole unaligned family, so no pair mixes). The deletes
// are kept out of line so that the compiler does not pair our malloc and free with its own new.

#include <cstdlib>
#include <new>

namespace CountingAllocator
{
inline long allocations = 0;
/// Called at every counted allocation when set, so a benchmark can find where warm code
/// allocates. It must not allocate itself (allocations made inside it are counted all the same).
inline void (*onAllocate)(std::size_t aSize) = nullptr;

inline void* Allocate(std::size_t aSize) noexcept
{
    ++allocations;
    if (onAllocate != nullptr)
        onAllocate(aSize);
    return std::malloc(aSize ? aSize : 1);
}

inline void* AllocateOrThrow(std::size_t aSize)
{
    if (void* memory = Allocate(aSize))
        return memory;
    throw std::bad_alloc();
}
} // namespace CountingAllocator

void* operator new(std::size_t aSize)
{
    return CountingAllocator::AllocateOrThrow(aSize);
}
void* operator new[](std::size_t aSize)
{
    return CountingAllocator::AllocateOrThrow(aSize);
}
void* operator new(std::size_t aSize, const std::nothrow_t&) noexcept
{
    return CountingAllocator::Allocate(aSize);
}
void* operator new[](std::size_t aSize, const std::nothrow_t&) noexcept
{
    return CountingAllocator::Allocate(aSize);
}
[[gnu::noinline]] void operator delete(void* aMemory) noexcept
{
    std::free(aMemory);
}
[[gnu::noinline]] void operator delete[](void* aMemory) noexcept
{
    std::free(aMemory);
}
[[gnu::noinline]] void operator delete(void* aMemory, std::size_t) noexcept
{
    std::free(aMemory);
}
[[gnu::noinline]] void operator delete[](void* aMemory, std::size_t) noexcept
{
    std::free(aMemory);
}
[[gnu::noinline]] void operator delete(void* aMemory, const std::nothrow_t&) noexcept
{
    std::free(aMemory);
}
[[gnu::noinline]] void operator delete[](void* aMemory, const std::nothrow_t&) noexcept
{
    std::free(aMemory);
}
