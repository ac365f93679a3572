#pragma once
// Where warm frames allocate. While recording, every allocation handed to the recorder (the counting
// allocator's hook) keeps its call stack in storage reserved up front (so recording allocates nothing); the
// report prints the most frequent stacks, resolved to functions and lines through addr2line.

#include <array>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace Bench
{
class AllocationTrace
{
public:
    /// Keeps up to aCapacity stacks; allocations past that are counted but not traced.
    explicit AllocationTrace(std::size_t aCapacity);
    ~AllocationTrace();
    AllocationTrace(const AllocationTrace&) = delete;
    AllocationTrace& operator=(const AllocationTrace&) = delete;

    using Recorder = void (*)(std::size_t);
    /// Starts recording into this trace; the caller installs the returned recorder as the
    /// allocator's hook and removes it before calling Stop.
    Recorder Start();
    void Stop();
    /// The aTop most frequent stacks with their counts, per aFrames frames.
    void Report(std::FILE* aOut, int aTop, int aFrames) const;

private:
    static constexpr int kDepth = 14;
    using Stack = std::array<void*, kDepth>;
    static void Record(std::size_t aSize);

    std::vector<Stack> _stacks;
    std::size_t _count = 0;
    long _missed = 0;
};
} // namespace Bench
