#include "tests/common/CountingAllocator.h"

#include "platform/log/EngineLog.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using Platform::EngineLog;
using Platform::LogSeverity;

namespace
{
// Listeners added in a test leave with it, even when an expectation fails half way.
class EngineLogTest : public ::testing::Test
{
protected:
    EngineLogTest() { EngineLog::SetConsoleEnabled(false); }
    ~EngineLogTest() override
    {
        for (int id : ids)
            EngineLog::RemoveListener(id);
    }

    int Listen(EngineLog::ListenerDelegate aListener)
    {
        ids.push_back(EngineLog::AddListener(std::move(aListener)));
        return ids.back();
    }
    /// A listener that notes "<name>:<entry>" in heard.
    int Recorder(const std::string& aName)
    {
        return Listen([this, aName](LogSeverity, std::string_view aText, const void*)
                      { heard.push_back(aName + ":" + std::string(aText)); });
    }

    std::vector<int> ids;
    std::vector<std::string> heard;
};

TEST_F(EngineLogTest, ListenersHearEveryEntryInTheOrderTheyWereAdded)
{
    Recorder("a");
    const int b = Recorder("b");
    const int context = 0;
    const void* seen = nullptr;
    Listen([&seen](LogSeverity, std::string_view, const void* aContext) { seen = aContext; });
    EngineLog::Write(LogSeverity::Debug, "below the minimum", &context);
    EngineLog::RemoveListener(b);
    EngineLog::Warning("second");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:below the minimum", "b:below the minimum", "a:second"}));
    EXPECT_EQ(seen, nullptr);
}

// Listeners change the list while an entry is handed out: the debug console closing itself on an
// entry, a test's capture ending inside a callback, a listener that logs.
TEST_F(EngineLogTest, ListenersMayChangeTheListAndWriteWhileTheyAreCalled)
{
    Recorder("steady");
    int self = 0;
    self = Listen(
        [this, &self](LogSeverity, std::string_view aText, const void*)
        {
            heard.push_back("once:" + std::string(aText));
            EngineLog::RemoveListener(self);
        });
    int later = 0;
    Listen(
        [this, &later](LogSeverity, std::string_view aText, const void*)
        {
            if (aText != "first")
                return;
            EngineLog::RemoveListener(later); // further down the list: not called for this entry
            Recorder("added");                // hears from the next entry on
            EngineLog::Info("nested");        // the listeners still in the list hear it
        });
    later = Recorder("later");
    EngineLog::Info("first");
    EngineLog::Info("second");
    EXPECT_EQ(heard, (std::vector<std::string>{"steady:first", "once:first", "steady:nested", "steady:second",
                                               "added:second"}));
}

TEST_F(EngineLogTest, AnUnknownOrRepeatedRemovalIsIgnored)
{
    const int a = Recorder("a");
    EngineLog::RemoveListener(a);
    EngineLog::RemoveListener(a);
    EngineLog::RemoveListener(0);
    EngineLog::RemoveListener(123456);
    Recorder("b");
    EngineLog::Info("x");
    EXPECT_EQ(heard, (std::vector<std::string>{"b:x"}));
}

// A warning a frame must not cost the frame: once warm, an entry handed to listeners that keep
// their own storage allocates nothing.
TEST_F(EngineLogTest, AWarmEntryAllocatesNothing)
{
    std::size_t length = 0;
    Listen([&length](LogSeverity, std::string_view aText, const void*) { length += aText.size(); });
    Listen([&length](LogSeverity, std::string_view aText, const void*) { length -= aText.size() / 2; });
    EngineLog::Warning("Can't spawn label `Coin`");
    const long before = CountingAllocator::allocations;
    for (int i = 0; i < 100; ++i)
        EngineLog::Warning("Can't spawn label `Coin`");
    EXPECT_EQ(CountingAllocator::allocations - before, 0);
    EXPECT_GT(length, 0u);
}
} // namespace
