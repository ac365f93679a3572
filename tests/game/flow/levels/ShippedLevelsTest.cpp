// Each shipped level, loaded through the level list under the shipped start-up scene and then
// unloaded for the next: it must come in without a warning, hold what a level needs (a Location
// with goals that its plants can meet, a time limit, a player standing on dry ground, a painted
// ground) and leave nothing behind when it goes.
#include "common/LogCapture.h"
#include "common/ShippedGameFixture.h"
#include "framework/core/KorEngine.h"
#include "game/flow/levels/LevelsPreset.h"
#include "game/flow/progress/Location.h"
#include "game/world/common/Player.h"
#include "game/world/painting/GroundChecker.h"
#include "game/world/painting/GroundPainter.h"
#include "game/world/plants/Plant.h"
#include "game/world/plants/TreeCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scenes/SceneManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Under ASan, freed memory is filled too, so that a read through a stale pointer sees garbage
// even when the quarantine has let the block go. Ignored by plain builds.
extern "C" const char* __asan_default_options()
{
    return "max_free_fill_size=4096:free_fill_byte=165";
}

namespace
{
using Verdalune::GroundPainter;

constexpr int kLevelCount = 12;
// Frames a level plays before it goes: the claims of water and props paint, plants find their
// ground, the lobby opens.
constexpr int kSettleFrames = 90;

std::string LevelName(int aNumber)
{
    char name[16];
    std::snprintf(name, sizeof name, "Level%02d", aNumber);
    return name;
}

class ShippedLevelsTest : public ShippedGameFixture
{
protected:
    ShippedLevelsTest() : ShippedGameFixture(5, false) {}
};

// What one loaded level holds, checked where the level stands in the list.
void CheckLevel(const Platform::Scene& aScene)
{
    const std::string& name = aScene.Name();
    Platform::SceneObject* stage = aScene.FindRoot("Stage");
    ASSERT_NE(stage, nullptr) << name << " has no Stage";

    auto* location = stage->GetComponentInChildren<Verdalune::Location>(true);
    ASSERT_NE(location, nullptr) << name << " has no Location";
    EXPECT_GT(location->timeLimit, 0.0f) << name;
    ASSERT_FALSE(location->locationTarget.empty()) << name << " has no goals";

    auto* ground = stage->GetComponentInChildren<GroundPainter>(true);
    ASSERT_NE(ground, nullptr) << name << " has no ground";
    ASSERT_NE(ground->Mask(), nullptr) << name;

    // Each goal can be met: enough plants of its kind, each on ground that the stream can still
    // wet (not claimed by water or a prop, nor blocked unless it is a tree that opens).
    std::vector<Verdalune::Plant*> plants;
    stage->GetComponentsInChildren(plants, true);
    std::map<Verdalune::PlantKind, int> waterable;
    for (Verdalune::Plant* plant : plants)
    {
        const auto* checker = plant->GetComponent<Verdalune::GroundChecker>();
        ASSERT_NE(checker, nullptr) << name << ": " << plant->Object().Name();
        ASSERT_NE(checker->pixel, -1) << name << ": " << plant->Object().Name() << " found no ground";
        const int state = ground->GetMaskValue(checker->pixel);
        const bool opens = plant->GetComponent<Verdalune::TreeCollider>() != nullptr;
        EXPECT_TRUE(state == GroundPainter::EmptyPixel || (opens && state == GroundPainter::BlockedPixel))
            << name << ": the ground under " << plant->Object().Name() << " can never be watered";
        ++waterable[plant->kind];
    }
    int targets = 0;
    for (const Verdalune::TargetPlant& goal : location->locationTarget)
    {
        EXPECT_GT(goal.targetCount, 0) << name;
        EXPECT_GE(waterable[goal.kind], goal.targetCount) << name << ": too few plants for a goal";
        EXPECT_FALSE(goal.spriteName.empty()) << name;
        targets += goal.targetCount;
    }
    EXPECT_GE(targets, 3) << name;

    // The player starts on the ground, on land: the texel under its feet is free.
    auto* player = stage->GetComponentInChildren<Verdalune::Player>(true);
    ASSERT_NE(player, nullptr) << name << " has no player";
    const Platform::Vector3 feet = player->GetTransform().Position();
    Platform::RaycastHit hit;
    ASSERT_TRUE(Platform::PhysicsWorld::Current().Raycast(feet + Platform::Vector3(0, 1, 0), {0, -1, 0}, 3,
                                                          1u << 8, hit))
        << name << ": no ground under the player";
    EXPECT_EQ(hit.collider->GetComponent<GroundPainter>(), ground) << name;
    EXPECT_NEAR(feet.y, 0.0f, 0.2f) << name << ": the player fell";
    EXPECT_NE(ground->GetMaskValue(ground->GetPixel(hit.textureCoord)), GroundPainter::PaintedPixel)
        << name << ": the player starts on claimed ground (in water or a prop)";
}
} // namespace

TEST_F(ShippedLevelsTest, EveryLevelLoadsCleanlyHoldsWhatALevelNeedsAndLeavesNothingBehind)
{
    LogCapture log(LogCapture::Keep::Problems);
    std::size_t seen = 0; // log entries already reported
    ASSERT_TRUE(StartGame());
    Verdalune::LevelManager& manager = Manager();
    ASSERT_NE(manager.levelsPreset, nullptr);
    ASSERT_EQ(manager.TotalLevels(), kLevelCount);
    for (int i = 0; i < kLevelCount; ++i)
        EXPECT_EQ(manager.levelsPreset->levels[static_cast<std::size_t>(i)].sceneName, LevelName(i + 1));

    // The launch loads the saved level, the first; then every level in turn, twice round the list.
    // The first visit of the first level differs (the start-up warms up around it), so the
    // second and third visits are compared.
    ASSERT_TRUE(RunUntil([&] { return LevelIn(); })) << "the first level did not come in";
    std::size_t firstObjects = 0, firstEntities = 0;
    for (int index = 0; index <= 2 * kLevelCount; ++index)
    {
        const std::string name = LevelName(index % kLevelCount + 1);
        if (index > 0)
        {
            Platform::Random::Seed(5); // each visit of a level plays the same frames
            manager.UnloadCurrentAndLoad(index % kLevelCount);
            ASSERT_TRUE(RunUntil([&] { return manager.Loader()->IsBusy(); }, 10));
            ASSERT_TRUE(RunUntil([&] { return LevelIn(); })) << name << " did not come in";
        }
        ASSERT_EQ(manager.LastScene(), name);
        RunFrames(kSettleFrames);
        const Platform::Scene* scene = Platform::SceneManager::GetScene(name);
        ASSERT_NE(scene, nullptr) << name;
        CheckLevel(*scene);
        for (; seen < log.Entries().size(); ++seen)
            ADD_FAILURE() << name << ": " << log.Entries()[seen].text;
        if (index == kLevelCount)
        {
            firstObjects = World().LiveObjectCount();
            firstEntities = Korvane::KorEngine::EntityCount();
        }
    }
    // Back on the first level after another round: as many objects and entities as before.
    EXPECT_EQ(World().LiveObjectCount(), firstObjects);
    EXPECT_EQ(Korvane::KorEngine::EntityCount(), firstEntities);
    StopGame();
}
