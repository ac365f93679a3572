// The scene's block pool: blocks in use never overlap, whatever mix of sizes comes and goes, and
// the count of blocks in use follows every allocation and free (the level tests rely on it to
// see leaks and double frees).

#include "platform/scene/BlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

using Platform::BlockPool;

namespace
{
struct Held
{
    unsigned char* block;
    std::size_t size;
    unsigned char mark;
};

bool Intact(const Held& aHeld)
{
    for (std::size_t i = 0; i < aHeld.size; ++i)
        if (aHeld.block[i] != aHeld.mark)
            return false;
    return true;
}
} // namespace

TEST(BlockPoolTest, BlocksInUseNeverOverlapUnderRandomTraffic)
{
    const std::size_t before = BlockPool::BlocksInUse();
    std::mt19937 random(7);
    // Sizes on both sides of each 16-byte step, the largest pooled size, and beyond it.
    const std::size_t sizes[] = {1,   15, 16, 17, 40, 200, 513, BlockPool::MaxBlock, BlockPool::MaxBlock + 1,
                                 5000};
    std::vector<Held> held;
    std::size_t pooled = 0;
    for (int step = 0; step < 20000; ++step)
    {
        if (held.empty() || random() % 3 != 0)
        {
            const std::size_t size = sizes[random() % std::size(sizes)];
            const auto mark = static_cast<unsigned char>(step);
            auto* block = static_cast<unsigned char*>(BlockPool::Allocate(size));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u) << "size " << size;
            std::memset(block, mark, size);
            held.push_back({block, size, mark});
            pooled += size <= BlockPool::MaxBlock ? 1 : 0;
        }
        else
        {
            const std::size_t at = random() % held.size();
            ASSERT_TRUE(Intact(held[at])) << "a block of " << held[at].size << " bytes was overwritten";
            BlockPool::Free(held[at].block, held[at].size);
            pooled -= held[at].size <= BlockPool::MaxBlock ? 1 : 0;
            held[at] = held.back();
            held.pop_back();
        }
        ASSERT_EQ(BlockPool::BlocksInUse(), before + pooled);
    }
    for (const Held& block : held)
    {
        EXPECT_TRUE(Intact(block));
        BlockPool::Free(block.block, block.size);
    }
    EXPECT_EQ(BlockPool::BlocksInUse(), before);
}
