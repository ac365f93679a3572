/*
 * Follows a report from StatsWrapper's static calls to the records that reach the analytics
 * transport, and compares them with what each service should receive. A test creates the wrapper,
 * steps a frame so that it becomes ready, reports events, then reads the records back as short "E"
 * and "D" strings. The wrapper, the preferences and the transport keep static state, which the
 * fixture resets around each test. A test that needs other settings changes the shared asset
 * before it creates the wrapper.
 */
#include "ServicesFixture.h"
#include "game/services/AdPlaces.h"
#include "game/services/DesignEventsAdapter.h"
#include "platform/app/AppPause.h"

#include <functional>

using Platform::LogSeverity;
using Verdalune::AdId;
using Verdalune::StatsWrapper;
using Verdalune::TrackId;

namespace
{
class StatsWrapperTest : public ServicesFixture
{
protected:
    // The wrapper, ready: created, then one frame for the readiness wait.
    StatsWrapper& Ready()
    {
        StatsWrapper& wrapper = MakeStatsWrapper();
        Step();
        return wrapper;
    }

    // What the event service got: "name {properties}"; what the design service got: its id.
    std::vector<std::string> Received()
    {
        // Records only peeks at the outbox, so every call returns the test's whole history, oldest
        // first, and not just what came since the last call.
        std::vector<std::string> received;
        for (const auto& record : Records())
        {
            const auto& data = record["data"];
            // Other kinds, such as user properties, are passed over. The JSON library keeps object
            // keys in alphabetical order, so dump() puts "level" before "score" whatever order
            // they were added in.
            if (record["kind"] == "event")
                received.push_back("E " + data["name"].get<std::string>() + " " + data["properties"].dump());
            else if (record["kind"] == "design")
                received.push_back("D " + data["event_id"].get<std::string>());
        }
        return received;
    }
};
} // namespace

TEST_F(StatsWrapperTest, EventsOfTheCreationFrameWaitAndGoOutBeforeEventReady)
{
    StatsWrapper& wrapper = MakeStatsWrapper();
    // No frame has run since the wrapper was created, so this report is queued instead of sent.
    StatsWrapper::LevelStarted(3);
    EXPECT_FALSE(StatsWrapper::IsReady());
    EXPECT_EQ(StatsWrapper::PendingCount(), 1u);
    std::vector<std::string> atReady;
    // The snapshot has to be taken inside the handler: a check after Step would also pass if the
    // queue were sent after the event.
    wrapper.EventReady.Add([&] { atReady = Received(); });
    Step();
    ASSERT_TRUE(StatsWrapper::IsReady());
    StatsWrapper::LevelCompleted(3);
    // One report gives two records, the event service's first. Level 3 becomes the property
    // "level":"3" there and the id part "level3" after a colon for the design service.
    const std::vector<std::string> started{"E LevelStarted {\"level\":\"3\"}", "D LevelStarted:level3"};
    EXPECT_EQ(atReady, started) << "the queue is applied before EventReady";
    // Comparing the whole history also shows that the queued event was not sent a second time.
    EXPECT_EQ(Received(),
              (std::vector<std::string>{started[0], started[1], "E LevelCompleted {\"level\":\"3\"}",
                                        "D LevelCompleted:level3"}));
    EXPECT_EQ(StatsWrapper::PendingCount(), 0u);
}

// Every report of the game as each service receives it.
TEST_F(StatsWrapperTest, EachAdapterTranslatesEveryEventWithItsProperties)
{
    Ready();
    auto* ads = world.CreateObject("Ads")->AddComponent<Verdalune::AdWrapper>();
    // Each report is paired with its two expected records. An int argument is a level and a float
    // a score, so LevelCompleted(0.1f) has no level at all, while level -1 is sent like any other.
    // Scores are written without padding: 1.5, not 1.500000.
    const std::pair<std::function<void()>, std::vector<std::string>> cases[] = {
        {[] { StatsWrapper::LevelStarted(); }, {"E LevelStarted {}", "D LevelStarted"}},
        {[] { StatsWrapper::LevelStarted(7); },
         {"E LevelStarted {\"level\":\"7\"}", "D LevelStarted:level7"}},
        {[] { StatsWrapper::LevelCompleted(5, 1.5f); },
         {"E LevelCompleted {\"level\":\"5\",\"score\":\"1.5\"}", "D LevelCompleted:level5:score1.5"}},
        {[] { StatsWrapper::LevelCompleted(0.1f); },
         {"E LevelCompleted {\"score\":\"0.1\"}", "D LevelCompleted:score0.1"}},
        {[] { StatsWrapper::LevelFailed(12); },
         {"E LevelFailed {\"level\":\"12\"}", "D LevelFailed:level12"}},
        {[] { StatsWrapper::LevelFailed(-1, 2.25f); },
         {"E LevelFailed {\"level\":\"-1\",\"score\":\"2.25\"}", "D LevelFailed:level-1:score2.25"}},
        {[] { StatsWrapper::LevelProgress(4, 50); },
         {"E LevelProgress {\"level\":\"4\",\"progress\":\"50\"}", "D LevelProgress:level4:progress50"}},
        {[] {
             // A free property list goes the same way: the design id joins each name directly to
             // its value, so a=1 and b=x become ":a1:bx".
             StatsWrapper::Track(TrackId::LevelStarted, Verdalune::StatsProperties{{"a", "1"}, {"b", "x"}});
         },
         {"E LevelStarted {\"a\":\"1\",\"b\":\"x\"}", "D LevelStarted:a1:bx"}},
        {[ads] {
             ads->Track(AdId::AdInterShow, 3,
                        Verdalune::InterPlaceTo::String(Verdalune::InterPlace::LevelFail));
         },
         {"E AdInterShow {\"code\":\"3\",\"place\":\"inter_level_fail\"}",
          "D AdInterShow:code3:placeinter_level_fail"}},
        {[ads] { ads->Track(AdId::AdRewardClick, "place", "lobby"); },
         {"E AdRewardClick {\"place\":\"lobby\"}", "D AdRewardClick:placelobby"}},
        {[ads] { ads->Track(AdId::AdBannerClick); }, {"E AdBannerClick {}", "D AdBannerClick"}},
    };
    // The history grows from case to case, so each comparison starts at the count seen before its
    // report; a case that adds two records moves the start by two.
    std::size_t seen = Received().size();
    for (const auto& [report, expected] : cases)
    {
        report();
        const std::vector<std::string> all = Received();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end()),
                  expected)
            << expected.front();
        seen = all.size();
    }
    // There is one log line for each event, not one for each adapter, with the properties joined
    // by commas.
    EXPECT_EQ(Logged(LogSeverity::Info, "Sent LevelStarted (level=7)"), 1);
    EXPECT_EQ(Logged(LogSeverity::Info, "Sent LevelStarted (a=1,b=x)"), 1);
}

TEST_F(StatsWrapperTest, TheFirstGameStartedOfAnInstallationAlsoReportsFirstLaunch)
{
    Ready();
    StatsWrapper::GameStarted();
    // The fixture emptied the preferences, so this counts as a new installation. The first call
    // stores 1 under the key, and the second finds it and sends GameStarted alone.
    EXPECT_EQ(Platform::Prefs::Current().GetInt(StatsWrapper::FirstLaunchKey), 1);
    StatsWrapper::GameStarted();
    EXPECT_EQ(Received(), (std::vector<std::string>{"E GameStarted {}", "D GameStarted", "E FirstLaunch {}",
                                                    "D FirstLaunch", "E GameStarted {}", "D GameStarted"}));
}

TEST_F(StatsWrapperTest, WithoutAnApiKeyTheWrapperNeverBecomesReadyAndKeepsEveryEvent)
{
    // The asset store holds the same object, so clearing the key here reaches the wrapper created
    // next.
    statsSettings->apiKey.clear();
    MakeStatsWrapper();
    // With a key one frame is enough. Frames run both before and after the reports, so neither
    // waiting longer nor new events make the wrapper ready.
    Step(5);
    StatsWrapper::LevelStarted(1);
    StatsWrapper::LevelFailed(1);
    Step(5);
    EXPECT_FALSE(StatsWrapper::IsReady());
    EXPECT_EQ(StatsWrapper::PendingCount(), 2u);
    EXPECT_TRUE(Received().empty());
    // The warning comes once, not on each of the ten frames.
    EXPECT_EQ(Logged(LogSeverity::Warning, "no API key"), 1);
}

TEST_F(StatsWrapperTest, UserPropertiesSetTheDesignDimensionsOneToThreeOnly)
{
    Ready();
    StatsWrapper::SetUserProperty("1", "whale");
    // The design service has no dimension 4, so its adapter warns and drops the key, while the
    // event service still records it.
    StatsWrapper::SetUserProperty("4", "nope");
    StatsWrapper::LevelStarted(2);
    EXPECT_EQ(Logged(LogSeverity::Warning, "[DesignEventsAdapter]"), 1);
    EXPECT_EQ(Logged(LogSeverity::Warning, "Dimension `4` not available!"), 1);
    EXPECT_EQ(Logged(LogSeverity::Info, "SetUserProperty: `1`=`whale`"), 1);
    int dimensioned = 0;
    int userProperties = 0;
    for (const auto& record : Records())
    {
        // value() gives an empty string where the field is missing, so a design record without the
        // dimension is not counted and does not throw.
        dimensioned += record["kind"] == "design" && record["data"].value("custom_01", "") == "whale" ? 1 : 0;
        userProperties += record["kind"] == "user_property_once" ? 1 : 0;
    }
    EXPECT_EQ(dimensioned, 1);
    EXPECT_EQ(userProperties, 2) << "the event service keeps both keys as set-once properties";
}

TEST_F(StatsWrapperTest, AdaptersAreFoundByTheirId)
{
    Ready();
    ASSERT_NE(StatsWrapper::GetAdapter(Verdalune::AdapterId::DesignAnalytics), nullptr);
    // The cast checks that the id leads to the right adapter type, which a non-null pointer alone
    // would not show.
    EXPECT_NE(dynamic_cast<Verdalune::DesignEventsAdapter*>(
                  StatsWrapper::GetAdapter(Verdalune::AdapterId::DesignAnalytics)),
              nullptr);
    EXPECT_EQ(StatsWrapper::GetAdapter(Verdalune::AdapterId::Reserved2), nullptr);
    EXPECT_EQ(StatsWrapper::GetAdapter(Verdalune::AdapterId::EventAnalytics)->DeviceId().size(), 16u);
}

// A pause stores every event reported so far before it returns, though no frame has run since:
// a phone game killed in the background loses none.
TEST_F(StatsWrapperTest, APauseStoresEveryEventReportedSoFar)
{
    Ready();
    StatsWrapper::LevelStarted(2);
    auto& transport = Platform::AnalyticsTransport::Current();
    // This record is the newest, so its sequence number marks the end of what the pause has to
    // store.
    const std::int64_t last = transport.Enqueue("test", "event", "{}");
    EXPECT_LT(transport.StoredSequence(), last);
    Platform::AppPause::Set(Platform::AppPause::Reason::Background, true);
    // Records() is not used here, because it flushes the transport itself and would hide a pause
    // that stored nothing.
    EXPECT_EQ(transport.PendingCount(), 0u);
    EXPECT_EQ(transport.StoredSequence(), last);
}
