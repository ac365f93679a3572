#include "TweenFixture.h"

#include <cstdlib>
#include <new>

// Counts every allocation of the test binary, so a test can check that a warm Update makes none. The
// whole unaligned family is replaced, so that no allocation and release of the binary pair up mixed.
namespace
{
long allocations = 0;

void* Allocate(std::size_t aSize) noexcept
{
    ++allocations;
    return std::malloc(aSize ? aSize : 1);
}

void* AllocateOrThrow(std::size_t aSize)
{
    if (void* memory = Allocate(aSize))
        return memory;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t aSize)
{
    return AllocateOrThrow(aSize);
}
void* operator new[](std::size_t aSize)
{
    return AllocateOrThrow(aSize);
}
void* operator new(std::size_t aSize, const std::nothrow_t&) noexcept
{
    return Allocate(aSize);
}
void* operator new[](std::size_t aSize, const std::nothrow_t&) noexcept
{
    return Allocate(aSize);
}
void operator delete(void* aMemory) noexcept
{
    std::free(aMemory);
}
void operator delete[](void* aMemory) noexcept
{
    std::free(aMemory);
}
void operator delete(void* aMemory, std::size_t) noexcept
{
    std::free(aMemory);
}
void operator delete[](void* aMemory, std::size_t) noexcept
{
    std::free(aMemory);
}
void operator delete(void* aMemory, const std::nothrow_t&) noexcept
{
    std::free(aMemory);
}
void operator delete[](void* aMemory, const std::nothrow_t&) noexcept
{
    std::free(aMemory);
}

namespace
{
class TweenAllocation : public TweenFixture
{
};

/// Makes tweens of mixed lengths, ease kinds and both value types; the captures fit std::function's
/// inline storage, so making them needs no allocation of its own once the pool is warm.
void MakeTweens(float* aValues, Platform::Vector3* aVectors, int aCount)
{
    for (int i = 0; i < aCount; ++i)
    {
        float* value = &aValues[i];
        Platform::Tweens::To([value] { return *value; }, [value](float aValue) { *value = aValue; }, 1.0f,
                             0.05f * static_cast<float>(i % 5))
            ->SetEase(static_cast<Platform::Ease>(i % 19))
            ->SetDelay(i % 3 == 0 ? 0.02f : 0.0f);
        Platform::Vector3* vector = &aVectors[i];
        Platform::Tweens::To([vector] { return *vector; },
                             [vector](const Platform::Vector3& aValue) { *vector = aValue; },
                             Platform::Vector3(1, 2, 3), 0.03f * static_cast<float>(i % 7));
    }
}
} // namespace

TEST_F(TweenAllocation, WarmUpdatesAllocateNothing)
{
    constexpr int Count = 64;
    float values[Count] = {};
    Platform::Vector3 vectors[Count] = {};
    // Warm-up round: grows the pool and the free list to their full size.
    MakeTweens(values, vectors, Count);
    for (int frame = 0; frame < 30; ++frame)
        Step(0.016f);
    ASSERT_EQ(Platform::Tweens::ActiveCount(), 0);

    MakeTweens(values, vectors, Count);
    const long before = allocations;
    for (int frame = 0; frame < 30; ++frame)
        Step(0.016f);
    EXPECT_EQ(allocations - before, 0);
    EXPECT_EQ(Platform::Tweens::ActiveCount(), 0);
    EXPECT_EQ(values[Count - 1], 1.0f);
    EXPECT_EQ(vectors[Count - 1], Platform::Vector3(1, 2, 3));
}
