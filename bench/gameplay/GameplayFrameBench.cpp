// The whole gameplay frame, as the headless binary runs it: the start-up scene and Level01 with the
// autoplay bot painting, every gameplay system at its priority, the menu pass, tweens and the null
// renderer. The level is loaded up to 40 plants, 3000 grown grass fields and 50 coins kept in the
// air; then 10 000 frames are timed one by one for the median and the 99th percentile, and the
// heap allocations of each frame are counted. A window lays out and draws the UI every frame, which
// the null renderer does not ask for: the benchmark builds the UI's draw list itself, so the HUD's
// labels and counters cost what they cost in a real frame. With --gl the real renderer draws
// offscreen (and builds the UI's list) and the draw calls per frame are reported too, the UI's
// among them. With --trace-allocations the timed frames also record where they allocate, and the
// most frequent call stacks are printed after the figures. --screen lobby or --screen debriefing
// opens that screen over the running level before the warm-up (the bot steps aside, so nothing
// presses through it); the default is play with the HUD.
//
//     gameplay_bench [--frames N] [--gl] [--trace-allocations] [--screen play|lobby|debriefing]
#include "tests/common/CountingAllocator.h"

#include "bench/gameplay/AllocationTrace.h"

#include "framework/core/KorEngine.h"
#include "framework/pools/KorPool.h"
#include "framework/pools/KorPoolPreset.h"
#include "game/flow/AutoplayBot.h"
#include "game/flow/coins/Coin.h"
#include "game/flow/coins/CoinNode.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/progress/Location.h"
#include "game/flow/save/SaveBoxLoader.h"
#include "game/ui/debriefing/DebriefingController.h"
#include "game/ui/debriefing/DebriefingView.h"
#include "game/ui/lobby/LobbyController.h"
#include "game/ui/lobby/LobbyView.h"
#include "game/ui/menu/Menu.h"
#include "game/world/common/Player.h"
#include "game/world/grass/GrassPainter.h"
#include "game/world/plants/Plant.h"
#include "game/world/watergun/WaterBackpack.h"
#include "platform/app/Application.h"
#include "platform/app/FrameHooks.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/NullBackend.h"
#include "platform/assets/Assets.h"
#include "platform/input/Input.h"
#include "platform/log/EngineLog.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlGlBackend.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/WindowAppBackend.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/UiRoot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kPlants = 40;
constexpr int kGrassFields = 3000;
constexpr int kCoinsInTheAir = 50;
constexpr int kWarmUpFrames = 600;

struct Options
{
    int frames = 10000;
    bool gl = false;
    bool traceAllocations = false;
    std::string screen = "play";
};

Options Parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--gl") == 0)
            options.gl = true;
        else if (std::strcmp(argv[i], "--trace-allocations") == 0)
            options.traceAllocations = true;
        else if (std::strcmp(argv[i], "--screen") == 0 && i + 1 < argc)
            options.screen = argv[++i];
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            options.frames = std::max(1, std::atoi(argv[++i]));
    }
    return options;
}

// The shipped grass pool holds a level's worth; the benchmark's level holds more than 3000 fields.
void StockGrassPool()
{
    auto preset = std::make_shared<Korvane::KorPoolPreset>();
    for (const char* field : {"Grass/grass_field_a", "Grass/grass_field_b", "Grass/grass_field_c"})
    {
        Korvane::KorPoolPreset::Item item;
        item.templateObject = Platform::Assets::LoadTemplate(field);
        item.initialSize = 1200;
        preset->items.push_back(item);
    }
    Platform::Assets::Add("Pools/grass_pool", preset);
}

struct Level
{
    Platform::SceneObject* stage = nullptr;
    Platform::SceneObject* player = nullptr;
    Verdalune::Location* location = nullptr;
    Verdalune::GrassPainter* grass = nullptr;
};

bool FindLevel(Platform::World& aWorld, Level& aLevel)
{
    const auto* manager = aWorld.FindComponent<Verdalune::LevelManager>();
    if (manager == nullptr || !manager->IsLevelLoaded())
        return false;
    aLevel.location = aWorld.FindComponent<Verdalune::Location>();
    aLevel.grass = aWorld.FindComponent<Verdalune::GrassPainter>();
    const auto* player = aWorld.FindComponent<Verdalune::Player>();
    aLevel.player = player != nullptr ? &player->Object() : nullptr;
    aLevel.stage = aWorld.Find("Stage");
    return aLevel.location != nullptr && aLevel.location->gameStarted && aLevel.grass != nullptr &&
           aLevel.player != nullptr && aLevel.stage != nullptr;
}

Platform::Vector3 RandomSpot(float aHalfSize)
{
    return {Platform::Random::Range(-aHalfSize, aHalfSize), 0,
            Platform::Random::Range(-aHalfSize, aHalfSize)};
}

// The level as the benchmark wants it: play that never ends by time or by goals, a tank that never
// runs dry, 40 plants, 3000 fields of grass.
void Populate(Platform::World& aWorld, Level& aLevel)
{
    aLevel.location->timeLimit = 1e9f;
    Verdalune::TargetPlant unreachable;
    unreachable.kind = Verdalune::PlantKind::Acacia;
    unreachable.targetCount = 1000;
    aLevel.location->locationTarget.push_back(unreachable);
    if (auto* tank = aLevel.player->GetComponent<Verdalune::WaterBackpack>())
        tank->maxCapacity = tank->currentCapacity = 1e9f;

    std::vector<Verdalune::Plant*> plants;
    aLevel.stage->GetComponentsInChildren(plants, true);
    const char* kinds[] = {"Plants/Brush", "Plants/BrushBig", "Plants/TreeSmall", "Plants/TreeMidle",
                           "Plants/TreeBig"};
    for (int i = static_cast<int>(plants.size()); i < kPlants; ++i)
    {
        const Platform::SceneObject* source = Platform::Assets::LoadTemplate(kinds[i % 5]);
        Platform::SceneObject* plant = aWorld.Instantiate(*source, aLevel.stage);
        plant->GetTransform().SetPosition(RandomSpot(10));
        Korvane::KorEngine::AddEntity(*plant, false);
    }

    const float density = aLevel.grass->density;
    aLevel.grass->density = 1;
    for (int i = 0; i < kGrassFields; ++i)
        aLevel.grass->OnGroundPaint(nullptr, RandomSpot(12));
    aLevel.grass->density = density;
}

// Keeps kCoinsInTheAir coins flying towards the player, dropped over the level as plants drop them.
void TopUpCoins(const Korvane::KorNodeList<Verdalune::CoinNode>& aCoins, Level& aLevel)
{
    for (int missing = kCoinsInTheAir - aCoins.Count(); missing > 0; --missing)
        if (auto* coin = Korvane::KorPool::Get<Verdalune::Coin>("coin_gold"))
        {
            const Platform::Vector3 origin = RandomSpot(10) + Platform::Vector3(0, 3, 0);
            coin->Play(origin, origin + Platform::Vector3(1, 0.5f, 0), &aLevel.player->GetTransform());
        }
}

// Opens the asked screen over the level and gives its view (null for play); false, with a message,
// for a screen that is not there.
bool OpenScreen(Platform::World& aWorld, const std::string& aScreen, const Platform::Component*& aView)
{
    aView = nullptr;
    if (aScreen == "play")
        return true;
    if (aScreen != "lobby" && aScreen != "debriefing")
    {
        std::printf("--screen takes play, lobby or debriefing, not '%s'\n", aScreen.c_str());
        return false;
    }
    // The bot would press through the screen (a press on the stick starts play from the lobby).
    if (auto* bot = aWorld.FindComponent<Verdalune::AutoplayBot>())
        aWorld.Destroy(*bot);
    Platform::Input::ReleaseAll();
    auto* menu = Korvane::KorEngine::Get<Verdalune::Menu>();
    auto* lobby = menu != nullptr ? menu->GetController<Verdalune::LobbyController>() : nullptr;
    auto* debriefing = menu != nullptr ? menu->GetController<Verdalune::DebriefingController>() : nullptr;
    if (aScreen == "lobby" && lobby != nullptr && lobby->View() != nullptr)
    {
        lobby->Show();
        aView = lobby->View();
        return true;
    }
    if (aScreen == "debriefing" && debriefing != nullptr && debriefing->View() != nullptr)
    {
        debriefing->Show();
        aView = debriefing->View();
        return true;
    }
    std::printf("the %s screen is not in the menu\n", aScreen.c_str());
    return false;
}

// One frame as the binary runs it; without a window the UI's draw list is built here.
void RunFrame(Platform::FrameLoop& aLoop, Platform::Renderer* aRenderer, Platform::UiDrawList& aUi)
{
    aLoop.RunFrame(kFrameTime);
    if (aRenderer != nullptr)
        aRenderer->Finish();
    else if (Platform::UiRoot* root = Platform::UiRoot::Find())
    {
        aUi.Clear();
        root->BuildDrawList(aUi);
    }
}

double Percentile(std::vector<double> aValues, double aShare)
{
    std::sort(aValues.begin(), aValues.end());
    const auto index = static_cast<std::size_t>(std::ceil(aShare * static_cast<double>(aValues.size()))) - 1;
    return aValues[std::min(index, aValues.size() - 1)];
}
} // namespace

int main(int argc, char** argv)
{
    const Options options = Parse(argc, argv);
    Platform::EngineLog::SetConsoleEnabled(false);
    Platform::AppConfig config;
    config.headless = true;
    config.autoplay = true;
    config.seed = 8;
    Platform::Application::SetConfig(config);
    Platform::Random::Seed(8);
    Platform::Assets::SetRoot(VERDALUNE_SOURCE_DIR "/assets");
    StockGrassPool();
    const int inputHook = Platform::FrameHooks::Add(Platform::FrameStage::FrameStart,
                                                    [] { Platform::Input::BeginFrame(kFrameTime); });

    Platform::World world;
    Platform::PhysicsWorld physics(world);
    std::unique_ptr<Platform::AppBackend> backend;
    Platform::Renderer* renderer = nullptr;
    if (options.gl)
    {
        std::string error;
        auto window = Platform::WindowAppBackend::Create(config, true, error);
        if (window == nullptr)
        {
            std::printf("no offscreen GL context: %s\n", error.c_str());
            return 1;
        }
        renderer = &window->Window().GetRenderer();
        backend = std::move(window);
    }
    else
        backend = std::make_unique<Platform::NullBackend>();
    Platform::FrameLoop loop(world, *backend);
    if (Platform::SceneManager::LoadScene("Main", world) == nullptr)
    {
        std::printf("the start-up scene did not load\n");
        return 1;
    }

    Level level;
    for (int frame = 0; frame < 3000 && !FindLevel(world, level); ++frame)
        loop.RunFrame(kFrameTime);
    if (level.location == nullptr || !level.location->gameStarted)
    {
        std::printf("Level01 did not start\n");
        return 1;
    }
    Populate(world, level);
    const Platform::Component* screenView = nullptr;
    if (!OpenScreen(world, options.screen, screenView))
        return 1;
    std::shared_ptr<Korvane::KorNodeList<Verdalune::CoinNode>> coins =
        Korvane::KorEngine::GetNodes<Verdalune::CoinNode>();
    Platform::UiDrawList ui;
    for (int frame = 0; frame < kWarmUpFrames; ++frame)
    {
        TopUpCoins(*coins, level);
        RunFrame(loop, renderer, ui);
    }

    const Platform::Vector3 walkStart = level.player->GetTransform().Position();
    const int coinsBefore = Verdalune::SaveBoxLoader::Load().coins;
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(options.frames));
    long allocations = 0;
    int framesAllocating = 0;
    std::size_t drawCalls = 0;
    std::size_t maxDrawCalls = 0;
    std::size_t uiDrawCalls = 0;
    std::size_t maxUiDrawCalls = 0;
    int framesTouching = 0;
    Bench::AllocationTrace trace(options.traceAllocations ? 1u << 20 : 0u);
    if (options.traceAllocations)
        CountingAllocator::onAllocate = trace.Start();
    for (int frame = 0; frame < options.frames; ++frame)
    {
        TopUpCoins(*coins, level);
        const long before = CountingAllocator::allocations;
        const auto start = std::chrono::steady_clock::now();
        RunFrame(loop, renderer, ui);
        const auto end = std::chrono::steady_clock::now();
        framesTouching += Platform::Input::TouchCount() > 0 ? 1 : 0;
        const long allocated = CountingAllocator::allocations - before;
        allocations += allocated;
        framesAllocating += allocated > 0 ? 1 : 0;
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        if (renderer != nullptr)
        {
            drawCalls += renderer->Stats().drawCalls;
            maxDrawCalls = std::max(maxDrawCalls, renderer->Stats().drawCalls);
            uiDrawCalls += renderer->Stats().uiDrawCalls;
            maxUiDrawCalls = std::max(maxUiDrawCalls, renderer->Stats().uiDrawCalls);
        }
    }
    CountingAllocator::onAllocate = nullptr;
    trace.Stop();

    std::vector<Verdalune::Plant*> plants;
    level.stage->GetComponentsInChildren(plants, true);
    const double median = Percentile(times, 0.5);
    const double p99 = Percentile(times, 0.99);
    const double perFrame = static_cast<double>(allocations) / options.frames;
    std::printf(
        "gameplay frame over %d frames (%s renderer, screen: %s): %zu plants, %zu grass fields, %d coins in "
        "the air\n",
        options.frames, options.gl ? "offscreen GL" : "null", options.screen.c_str(), plants.size(),
        level.grass->FieldCount(), kCoinsInTheAir);
    if (screenView != nullptr)
        std::printf("the %s screen %s\n", options.screen.c_str(),
                    screenView->Object().ActiveInHierarchy() ? "stayed open" : "CLOSED while timed");
    std::printf("while timed: the player ended %.1f units from where it was and collected %d coins; a touch "
                "was held in %d of %d frames\n",
                glm::distance(walkStart, level.player->GetTransform().Position()),
                Verdalune::SaveBoxLoader::Load().coins - coinsBefore, framesTouching, options.frames);
    // A player that walked off the ground paints nothing and shows a lighter frame than play does.
    if (level.player->GetTransform().Position().y < walkStart.y - 1.0f)
        std::printf("WARNING: the player fell off the level while timed (height %.1f): the frames below "
                    "include frames without painting\n",
                    level.player->GetTransform().Position().y);
    std::printf("median %.3f ms (target <= 0.5): %s\n", median, median <= 0.5 ? "met" : "MISSED");
    std::printf("p99    %.3f ms = %.2f x median (target <= 1.5): %s\n", p99, p99 / median,
                p99 <= 1.5 * median ? "met" : "MISSED");
    std::printf("allocations per warm frame %.3f (%d of %d frames allocate; target 0): %s\n", perFrame,
                framesAllocating, options.frames, allocations == 0 ? "met" : "MISSED");
    if (renderer != nullptr)
        std::printf("draw calls per frame: mean %.1f, max %zu (target <= 60): %s\n",
                    static_cast<double>(drawCalls) / options.frames, maxDrawCalls,
                    maxDrawCalls <= 60 ? "met" : "MISSED");
    if (renderer != nullptr)
        std::printf("of which the UI's: mean %.1f, max %zu (target <= 6): %s\n",
                    static_cast<double>(uiDrawCalls) / options.frames, maxUiDrawCalls,
                    maxUiDrawCalls <= 6 ? "met" : "MISSED");
    if (options.traceAllocations)
        trace.Report(stdout, 30, options.frames);
    Platform::FrameHooks::Remove(inputHook);
    // The engine's systems and pools go before the world whose objects they hold.
    coins.reset();
    Korvane::KorEngine::ResetForTests();
    Korvane::KorPool::Clear();
    return 0;
}
