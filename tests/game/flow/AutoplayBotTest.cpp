// The autoplay bot on the shipped start-up scene and Level01, run frame by frame as the binary runs
// them headless: its touches must reach the character through Input, the UI camera and the stick.
#include "game/flow/AutoplayBot.h"
#include "common/LogCapture.h"
#include "common/ScopedAssetRoot.h"
#include "common/StaticServices.h"
#include "framework/core/KorEngine.h"
#include "framework/log/A.h"
#include "framework/pools/KorPool.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/progress/Location.h"
#include "game/flow/save/SaveBoxLoader.h"
#include "game/ui/menu/Menu.h"
#include "game/ui/touchstick/TouchStickController.h"
#include "game/ui/touchstick/TouchStickView.h"
#include "game/world/common/Player.h"
#include "game/world/painting/GroundPainter.h"
#include "game/world/plants/Plant.h"
#include "platform/app/Application.h"
#include "platform/app/FrameHooks.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/NullBackend.h"
#include "platform/app/Routines.h"
#include "platform/assets/Assets.h"
#include "platform/input/Input.h"
#include "platform/log/EngineLog.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using Korvane::KorEngine;
using Platform::Vector2;
using Platform::Vector3;

namespace
{
constexpr float kFrameTime = 1.0f / 60.0f;

// What one run showed, frame by frame once the level was in.
struct Session
{
    bool levelIn = false;
    int framesPressed = 0;         // frames with a touch in Input
    int framesSteering = 0;        // frames the stick was held with a direction past the dead zone
    int presses = 0;               // times the stick went from free to held
    int releasesWithDirection = 0; // frames the stick was free but still gave a direction
    float maxStick = 0;            // longest stick direction seen
    float maxDisplacement = 0;     // furthest the player got from where the level put it
    float maxOffCentre = 0;        // largest |x| or |z| of the player
    float groundHalfSize = 0;      // the ground's uvToWorld
    Vector3 finalPosition{0};
    int wetAtEnd = 0;
    bool stickEnabled = false;
    // The level's outcome as the game holds it.
    bool won = false;
    float progress = 0;
    int revived = 0;                             // plants brought back to life
    int coins = 0;                               // the save record's balance
    int storedCoins = 0;                         // the balance as written to the store
    std::vector<Verdalune::LevelResult> results; // the levels the bot finished
    int displayLevel = 0;                        // the record's level number
    std::vector<std::string> log;
    std::vector<std::string> problems; // warnings and errors
};

int CountWet(const Verdalune::GroundPainter& aPainter)
{
    int wet = 0;
    for (int i = 0; i < aPainter.PixelCount(); ++i)
        wet += aPainter.GetMaskValue(i) == Verdalune::GroundPainter::PaintedPixel ? 1 : 0;
    return wet;
}

// The binary's start-up on the null backend: the platform state fresh, the shipped assets, the
// save record in memory, input framed by the loop as main.cpp frames it.
class AutoplayBotTest : public ::testing::Test
{
protected:
    AutoplayBotTest()
    {
        Korvane::A::stripHtmlTags = true;
        _savedConfig = Platform::Application::Config();
    }

    ~AutoplayBotTest() override
    {
        Platform::Application::SetConfig(_savedConfig);
        Korvane::A::stripHtmlTags = false;
        Korvane::A::verbosity = Korvane::Verbosity::Normal;
    }

    Session Run(bool aAutoplay, std::uint32_t aSeed, int aFrames)
    {
        Platform::AppConfig config;
        config.headless = true;
        config.autoplay = aAutoplay;
        config.seed = aSeed;
        Platform::Application::SetConfig(config);
        Platform::Random::Seed(aSeed);
        ResetStaticServices();
        const ScopedAssetRoot assets = ScopedAssetRoot::GameAssets();
        Platform::Prefs::Current().Close();
        Platform::Prefs::Current().DeleteAll();
        Verdalune::SaveBoxLoader::Reset();
        LogCapture log;
        const int inputHook = Platform::FrameHooks::Add(Platform::FrameStage::FrameStart,
                                                        [] { Platform::Input::BeginFrame(kFrameTime); });

        Session session;
        {
            Platform::World world;
            Platform::PhysicsWorld physics(world);
            Platform::NullBackend backend;
            Platform::FrameLoop loop(world, backend);
            EXPECT_NE(Platform::SceneManager::LoadScene("Main", world), nullptr);
            // The first level only: once won, the bot claims and the next level replaces it.
            Platform::Ref<Verdalune::GroundPainter> painter;
            bool painterSeen = false;
            Vector3 start{0};
            bool wasTouched = false;
            for (int frame = 0; frame < aFrames; ++frame)
            {
                loop.RunFrame(kFrameTime);
                if (painterSeen && painter == nullptr)
                    break;
                if (painter != nullptr && frame % 60 == 0)
                    session.wetAtEnd = CountWet(*painter);
                const auto* manager = world.FindComponent<Verdalune::LevelManager>();
                const Verdalune::Player* player = world.FindComponent<Verdalune::Player>();
                if (manager == nullptr || !manager->IsLevelLoaded() || player == nullptr)
                    continue;
                if (painter == nullptr)
                {
                    painter = world.FindComponent<Verdalune::GroundPainter>();
                    if (painter == nullptr)
                        break;
                    painterSeen = true;
                    session.levelIn = true;
                    session.groundHalfSize = painter->uvToWorld;
                    start = player->GetTransform().Position();
                }
                const auto* stick =
                    KorEngine::Get<Verdalune::Menu>()->GetController<Verdalune::TouchStickController>();
                const Vector2 direction = stick->Direction();
                session.maxStick = std::max(session.maxStick, glm::length(direction));
                session.framesSteering += stick->IsTouched() && glm::length(direction) > 0.1f ? 1 : 0;
                session.presses += stick->IsTouched() && !wasTouched ? 1 : 0;
                session.releasesWithDirection += !stick->IsTouched() && glm::length(direction) > 0 ? 1 : 0;
                wasTouched = stick->IsTouched();
                session.framesPressed += Platform::Input::TouchCount() > 0 ? 1 : 0;
                session.stickEnabled = stick->View() != nullptr && stick->View()->IsEnabled();
                const Vector3 position = player->GetTransform().Position();
                session.maxDisplacement = std::max(session.maxDisplacement, glm::length(position - start));
                session.maxOffCentre =
                    std::max({session.maxOffCentre, std::fabs(position.x), std::fabs(position.z)});
                session.finalPosition = position;
            }
            if (painter != nullptr)
                session.wetAtEnd = CountWet(*painter);
            if (const auto* location = world.FindComponent<Verdalune::Location>())
            {
                session.won = location->isLocked;
                session.progress = location->CalcLocationProgress();
            }
            std::vector<Verdalune::Plant*> plants;
            for (std::size_t r = 0; r < world.SceneCount(); ++r)
                for (std::size_t i = 0; i < world.GetSceneAt(r).RootCount(); ++i)
                    world.GetSceneAt(r).Root(i).GetComponentsInChildren(plants, true);
            session.revived = static_cast<int>(std::count_if(plants.begin(), plants.end(),
                                                             [](const Verdalune::Plant* aPlant)
                                                             { return aPlant->isAlive; }));
            if (const auto* bot = world.FindComponent<Verdalune::AutoplayBot>())
                session.results = bot->Results();
            session.coins = Verdalune::SaveBoxLoader::Load().coins;
            session.displayLevel = Verdalune::SaveBoxLoader::Load().displayLevelIndex;
            session.storedCoins = Platform::Prefs::Current().GetInt("coins", -1);
            ResetStaticServices(); // the engine's systems go before the world whose objects they hold
        }
        Platform::FrameHooks::Remove(inputHook);
        Platform::Input::Reset();
        session.log = log.Texts();
        for (const LogCapture::Entry& entry : log.Entries())
            if (entry.severity == Platform::LogSeverity::Warning ||
                entry.severity == Platform::LogSeverity::Error)
                session.problems.push_back(entry.text);
        return session;
    }

    static int Logged(const Session& aSession, const std::string& aText)
    {
        return static_cast<int>(std::count_if(aSession.log.begin(), aSession.log.end(),
                                              [&](const std::string& aLine)
                                              { return aLine.find(aText) != std::string::npos; }));
    }

private:
    StaticServicesGuard _services;
    Platform::AppConfig _savedConfig;
};

TEST_F(AutoplayBotTest, WalksTheLevelThroughTheStickAndPaintsItWet)
{
    const Session idle = Run(false, 7, 1200);
    const Session session = Run(true, 7, 1200);
    ASSERT_TRUE(session.levelIn) << "Level01 never came in";
    EXPECT_TRUE(session.problems.empty()) << session.problems.front();
    EXPECT_TRUE(session.stickEnabled);
    EXPECT_GT(session.framesPressed, 300) << "the bot's finger is in Input most of the time";
    EXPECT_GT(session.framesSteering, 300) << "the stick is held and deflected while the finger drags";
    EXPECT_GT(session.maxStick, 0.9f) << "the drag goes past the stick's radius";
    EXPECT_GT(session.maxDisplacement, 6.0f) << "the character walks away from where it started";
    // Standing still the gun wets one spot and the props claim their footprints; walking paints a trail.
    EXPECT_GT(session.wetAtEnd, idle.wetAtEnd + 4000);
}

TEST_F(AutoplayBotTest, WinsLevel01ClaimsTheRewardAndGoesOn)
{
    const Session session = Run(true, 8, 4200); // the level's minute, the debriefing and the claim
    ASSERT_TRUE(session.levelIn);
    ASSERT_FALSE(session.results.empty()) << "Level01 was not finished";
    const Verdalune::LevelResult& first = session.results.front();
    EXPECT_EQ(first.name, "Level01");
    EXPECT_TRUE(first.won);
    EXPECT_LT(first.time, first.limit);
    EXPECT_GT(first.frames, 60 * first.time) << "frames count from the level coming in";
    // Three bushes and two trees pay coins of 2 each, and the claimed reward is at least 50: all of
    // it in the record and written to the store.
    EXPECT_GE(first.coins, 2 * 3 * 3 + 2 * 5 * 2 + 50);
    EXPECT_EQ(session.storedCoins, session.coins);
    EXPECT_EQ(Logged(session, "Level complete."), 1);
    EXPECT_EQ(session.displayLevel, 2) << "the claim advanced the level";
    EXPECT_TRUE(session.problems.empty()) << session.problems.front();
}

TEST_F(AutoplayBotTest, LiftsAndPressesAgainLikeAPlayer)
{
    const Session session = Run(true, 11, 1200);
    ASSERT_TRUE(session.levelIn);
    // Twenty seconds of holds of 3 to 7 s: the finger comes off between them, and the stick with it.
    EXPECT_GE(session.presses, 3);
    EXPECT_EQ(session.releasesWithDirection, 0) << "a lifted finger leaves the stick at rest";
    EXPECT_LT(session.framesPressed, 1150);
}

TEST_F(AutoplayBotTest, AMinuteOfPlayNeverLeavesTheGround)
{
    // The plane has no walls: a walk that ran on would fall off its edge.
    const Session session = Run(true, 3, 3600);
    ASSERT_TRUE(session.levelIn);
    EXPECT_GT(session.maxOffCentre, 6.0f) << "the walk gets around the level";
    EXPECT_LT(session.maxOffCentre, session.groundHalfSize - 4);
}

TEST_F(AutoplayBotTest, TheSameSeedReplaysTheSameWalk)
{
    const Session first = Run(true, 5, 700);
    const Session second = Run(true, 5, 700);
    ASSERT_TRUE(first.levelIn);
    EXPECT_NEAR(glm::length(first.finalPosition - second.finalPosition), 0.0f, 1e-4f);
    EXPECT_EQ(first.wetAtEnd, second.wetAtEnd);
}

TEST_F(AutoplayBotTest, StaysIdleWithoutTheFlag)
{
    const Session session = Run(false, 7, 400);
    ASSERT_TRUE(session.levelIn);
    EXPECT_EQ(Logged(session, "[Autoplay]"), 0);
    EXPECT_TRUE(session.stickEnabled) << "the lobby waits for the first press";
    EXPECT_EQ(session.framesPressed, 0);
    EXPECT_LT(session.maxDisplacement, 0.5f);
}
} // namespace
