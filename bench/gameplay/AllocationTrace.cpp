#include "bench/gameplay/AllocationTrace.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

namespace Bench
{
namespace
{
AllocationTrace* gRecording = nullptr;
bool gInside = false;

// "function at file:line" for one return address, through the binary or library that holds it.
std::string Resolve(void* aAddress)
{
    Dl_info info{};
    if (dladdr(aAddress, &info) == 0 || info.dli_fname == nullptr)
        return "?";
    // A return address points after the call; one byte back lands inside it.
    const auto offset =
        reinterpret_cast<std::uintptr_t>(aAddress) - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
    char command[1024];
    std::snprintf(command, sizeof command, "addr2line -f -C -p -e '%s' 0x%lx 2>/dev/null", info.dli_fname,
                  static_cast<unsigned long>(offset));
    std::string out;
    if (std::FILE* pipe = popen(command, "r"))
    {
        char line[1024];
        while (std::fgets(line, sizeof line, pipe) != nullptr)
            out += line;
        pclose(pipe);
    }
    if (out.empty())
        return info.dli_sname != nullptr ? info.dli_sname : info.dli_fname;
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    // Template arguments can run to thousands of characters; the start names the site.
    constexpr std::size_t kLongest = 180;
    if (out.size() > kLongest)
        out = out.substr(0, kLongest) + "...";
    return out;
}
} // namespace

AllocationTrace::AllocationTrace(std::size_t aCapacity) : _stacks(aCapacity) {}

AllocationTrace::~AllocationTrace()
{
    Stop();
}

AllocationTrace::Recorder AllocationTrace::Start()
{
    // The first backtrace loads the unwinder, which allocates: do it before recording.
    void* warm[2];
    backtrace(warm, 2);
    gRecording = this;
    return &AllocationTrace::Record;
}

void AllocationTrace::Stop()
{
    if (gRecording == this)
        gRecording = nullptr;
}

void AllocationTrace::Record(std::size_t)
{
    AllocationTrace* trace = gRecording;
    if (trace == nullptr || gInside)
        return;
    if (trace->_count == trace->_stacks.size())
    {
        ++trace->_missed;
        return;
    }
    gInside = true;
    Stack& stack = trace->_stacks[trace->_count++];
    stack.fill(nullptr);
    backtrace(stack.data(), kDepth);
    gInside = false;
}

void AllocationTrace::Report(std::FILE* aOut, int aTop, int aFrames) const
{
    // Frame 0 is the recorder and 1 operator new (the counting allocator inlined into it).
    std::map<Stack, long> counts;
    for (std::size_t i = 0; i < _count; ++i)
        ++counts[_stacks[i]];
    std::vector<std::pair<long, Stack>> sorted;
    sorted.reserve(counts.size());
    for (const auto& [stack, count] : counts)
        sorted.emplace_back(count, stack);
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& aA, const auto& aB) { return aA.first > aB.first; });
    std::fprintf(aOut, "allocation sites: %zu allocations traced (%ld past capacity), %zu distinct stacks\n",
                 _count, _missed, sorted.size());
    for (int i = 0; i < aTop && i < static_cast<int>(sorted.size()); ++i)
    {
        const auto& [count, stack] = sorted[static_cast<std::size_t>(i)];
        std::fprintf(aOut, "\n#%d: %ld allocations (%.3f per frame)\n", i + 1, count,
                     static_cast<double>(count) / std::max(aFrames, 1));
        for (int depth = 2; depth < kDepth - 4 && stack[static_cast<std::size_t>(depth)] != nullptr; ++depth)
            std::fprintf(aOut, "    %s\n", Resolve(stack[static_cast<std::size_t>(depth)]).c_str());
    }
}
} // namespace Bench
