#include "common/CountingAllocator.h"

#include "framework/log/A.h"
#include "platform/log/EngineLog.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using Korvane::A;

// A warning written in play (a pool running dry, a missing asset met each frame) costs no heap:
// the entry is composed in a kept buffer, tags stripped in place, and handed on as a view.
TEST(ALogAllocation, AWarmEntryAllocatesNothingWithOrWithoutTags)
{
    Platform::EngineLog::SetConsoleEnabled(false);
    std::string last;
    last.reserve(256);
    const int listener = Platform::EngineLog::AddListener(
        [&last](Platform::LogSeverity, std::string_view aText, const void*) { last.assign(aText); });
    for (const bool strip : {false, true})
    {
        A::stripHtmlTags = strip;
        A::Warning("Can't spawn label `Coin`", "[FlyingLabelsController]");
        A::Important::Log(0, "[Counter]", nullptr, "ff0000");
        const long before = CountingAllocator::allocations;
        for (int i = 0; i < 100; ++i)
        {
            A::Warning("Can't spawn label `Coin`", "[FlyingLabelsController]");
            A::Important::Log(i, "[Counter]", nullptr, "ff0000");
        }
        EXPECT_EQ(CountingAllocator::allocations - before, 0) << (strip ? "tags stripped" : "tags kept");
    }
    A::stripHtmlTags = false;
    Platform::EngineLog::RemoveListener(listener);
    EXPECT_EQ(last, "★ [Counter] ► 99"); // the last round stripped the tags
}
