/*
 * Checks the upgrade tables and the service that keeps a run's current levels on them. The table
 * test asks for levels inside each track and just past its ends. The service tests hand a service
 * the tables and a camera service, then raise levels, imitate visits to the lobby by changing the
 * level index in the save box, and read back what was kept, cleared or requested. Prefs and the
 * save box are shared by the whole process, so the fixture clears both before a test and resets
 * the box after it. The last test looks the service up in an empty container.
 */
#include "game/flow/upgrades/PlayerUpgradeConfig.h"
#include "common/LogCapture.h"
#include "framework/inject/KorInject.h"
#include "framework/inject/KorInjectContainer.h"
#include "game/flow/save/SaveBoxLoader.h"
#include "game/flow/upgrades/LocationService.h"
#include "game/world/cameras/ICameraService.h"
#include "platform/log/EngineLog.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Verdalune::LocationService;
using Verdalune::PlayerUpgradeConfig;
using Verdalune::UpgradeKind;
using Verdalune::UpgradeValue;

// The cast makes a kind that has no table, so a lookup has to come back empty instead of reading
// another track.
const UpgradeKind kUnknownKind = static_cast<UpgradeKind>(7);

UpgradeValue Level(float aValue, int aPrice = 0)
{
    UpgradeValue value;
    value.value = aValue;
    value.price = aPrice;
    return value;
}

// Experience [10, 20]; brush sizes 2 and 4; speeds 20, 23 and 26.
PlayerUpgradeConfig MakeConfig()
{
    PlayerUpgradeConfig config;
    config.SetTables({10, 20}, {Level(2), Level(4, 100)}, {Level(20), Level(23, 50), Level(26, 90)});
    return config;
}

TEST(PlayerUpgradeConfig, LooksLevelsUpWithinEachTrackOnly)
{
    const PlayerUpgradeConfig config = MakeConfig();
    struct Case
    {
        UpgradeKind kind;
        int level;
        bool has;
        bool isMax;
    };
    // Having a level and being at the maximum are separate answers. Speed has levels 0 to 2, so
    // level 3 does not exist but still counts as max, while -1 is neither. A kind without a table
    // has no levels, so its level 0 is already past the end.
    const Case cases[] = {
        {UpgradeKind::Speed, -1, false, false},  {UpgradeKind::Speed, 0, true, false},
        {UpgradeKind::Speed, 2, true, true},     {UpgradeKind::Speed, 3, false, true},
        {UpgradeKind::BrushSize, 1, true, true}, {UpgradeKind::BrushSize, 2, false, true},
        {kUnknownKind, 0, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " level " + std::to_string(c.level));
        EXPECT_EQ(config.HasLevel(c.kind, c.level), c.has);
        EXPECT_EQ(config.Get(c.kind, c.level) != nullptr, c.has);
        EXPECT_EQ(config.IsMax(c.kind, c.level), c.isMax);
    }
    EXPECT_FLOAT_EQ(config.Get(UpgradeKind::Speed, 1)->value, 23);
    EXPECT_EQ(config.GetLevelCount(UpgradeKind::Speed), 3);
    EXPECT_EQ(config.GetLevelCount(kUnknownKind), 0);
    EXPECT_EQ(config.GetTargetExperince(1), 20);
    // The experience list has two entries, so index 2 is one past its end; -1 is the answer for an
    // index outside the list.
    EXPECT_EQ(config.GetTargetExperince(2), -1);
    EXPECT_EQ(config.GetTargetExperince(-1), -1);
    EXPECT_TRUE(config.CheckMovementLevel(2));
    EXPECT_FALSE(config.CheckBrushSizeLevel(2));
}

// The fixture is its own camera service: it records the names passed to ChangeCamera, and the
// other calls do nothing or return a fixed field of view.
class LocationServiceTest : public ::testing::Test, public Verdalune::ICameraService
{
protected:
    LocationServiceTest()
    {
        Platform::EngineLog::SetConsoleEnabled(false);
        Platform::Prefs::Current().DeleteAll();
        Verdalune::SaveBoxLoader::Reset();
        world.CreateScene("Test");
        service = world.CreateObject("Location Service")->AddComponent<LocationService>();
        service->config = &config;
        service->SetCameraService(this);
        // The position in this list is the camera's index, so Near is 0 and Far is 1.
        for (const char* name : {"Near", "Far"})
            service->cameras.push_back(world.CreateObject(name));
    }
    ~LocationServiceTest() override { Verdalune::SaveBoxLoader::Reset(); }

    void ChangeTarget(std::string_view, Platform::SceneObject*) override {}
    void ChangeTargetToAll(Platform::SceneObject*) override {}
    void ChangeCamera(std::string_view aCameraName) override { cameraChanges.emplace_back(aCameraName); }
    float GetCurrentFov() override { return 50; }
    float GetVirtualCameraFov() override { return 50; }
    void SetFov(float) override {}

    // Declared before world, and so destroyed after it: the service inside the world points at
    // this config.
    PlayerUpgradeConfig config = MakeConfig();
    Platform::World world;
    LocationService* service = nullptr;
    std::vector<std::string> cameraChanges;
};

TEST_F(LocationServiceTest, IncreaseLevelStopsAtTheLastLevelOfEachTrack)
{
    // Brush size has two levels, so one raise from 0 reaches the last. The refused second raise
    // must leave the level at 1.
    EXPECT_TRUE(service->IncreaseLevel(UpgradeKind::BrushSize));
    EXPECT_FALSE(service->IncreaseLevel(UpgradeKind::BrushSize));
    EXPECT_EQ(service->brushSizeLevel, 1);
    EXPECT_TRUE(service->IsMaxLevel(UpgradeKind::BrushSize));
    EXPECT_EQ(service->GetNextUpgradeValue(UpgradeKind::BrushSize), nullptr);
    // The other track still rises.
    EXPECT_TRUE(service->IncreaseLevel(UpgradeKind::Speed));
    EXPECT_EQ(service->GetCurrentUpgradeLevel(UpgradeKind::Speed), 1);
    EXPECT_FLOAT_EQ(service->GetCurrentUpgradeValue(UpgradeKind::Speed)->value, 23);
    EXPECT_FLOAT_EQ(service->GetNextUpgradeValue(UpgradeKind::Speed)->value, 26);
    // An unknown kind has no level and never rises.
    EXPECT_EQ(service->GetCurrentUpgradeLevel(kUnknownKind), -1);
    // The config calls level 0 of such a kind max, but the service's level for it is -1, which is
    // not. A false answer here therefore does not promise that IncreaseLevel will succeed.
    EXPECT_FALSE(service->IsMaxLevel(kUnknownKind));
    EXPECT_FALSE(service->IncreaseLevel(kUnknownKind));
    EXPECT_EQ(service->GetCurrentUpgradeValue(kUnknownKind), nullptr);
}

TEST_F(LocationServiceTest, CheckLevelClearsForANewLevelOnly)
{
    // Load returns a reference to the shared save box, so this write is what CheckLevel later
    // compares with.
    Verdalune::SaveBoxLoader::Load().displayLevelIndex = 4;
    service->clearOnlyAtNewLevel = true;
    service->CheckLevel(); // the first lobby of level 4
    service->movementLevel = 2;
    service->lastProgress = 0.4f;
    service->CheckLevel(); // the lobby again after a restart of level 4
    EXPECT_EQ(service->movementLevel, 2);
    EXPECT_FLOAT_EQ(service->lastProgress, 0.4f);
    Verdalune::SaveBoxLoader::Load().displayLevelIndex = 5;
    service->CheckLevel();
    EXPECT_EQ(service->movementLevel, 0);
    EXPECT_FLOAT_EQ(service->lastProgress, 0);
    EXPECT_EQ(service->levelIndex, 5);

    // Without the flag every lobby starts over.
    service->clearOnlyAtNewLevel = false;
    service->brushSizeLevel = 1;
    // The index is still 5, so with the flag set this call would have kept the brush size.
    service->CheckLevel();
    EXPECT_EQ(service->brushSizeLevel, 0);
}

TEST_F(LocationServiceTest, ChangeCameraPicksTheMovementLevelsCameraClampedToTheList)
{
    // The movement level is the index into a list of two cameras, so levels 0, 1 and 2 pick
    // entries 0, 1 and 1.
    for (int level : {0, 1, 2})
    {
        service->movementLevel = level;
        service->ChangeCamera();
    }
    EXPECT_EQ(cameraChanges, (std::vector<std::string>{"Near", "Far", "Far"}));
}

TEST_F(LocationServiceTest, WithoutConfigEveryTrackIsAtItsLastLevel)
{
    // A null config is a valid state: lookups answer null or -1, and raising a level is refused.
    service->config = nullptr;
    EXPECT_TRUE(service->IsMaxLevel(UpgradeKind::Speed));
    EXPECT_FALSE(service->IncreaseLevel(UpgradeKind::Speed));
    EXPECT_EQ(service->GetCurrentUpgradeValue(UpgradeKind::BrushSize), nullptr);
    EXPECT_EQ(service->GetExperienceCount(0), -1);
}

TEST(LocationServiceLookup, IsNullWithAWarningWhenTheContainerHasNone)
{
    const LogCapture warnings(LogCapture::Keep::Warnings);
    Korvane::KorInjectContainer container;
    Korvane::KorInject::SetInjector(&container);
    EXPECT_EQ(LocationService::FromContainer("[Probe]"), nullptr);
    // The container is a local, so the injector lets go of it here. This comes before the ASSERT
    // below, which would leave the test early on failure.
    Korvane::KorInject::SetInjector(nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("[Probe]"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("No LocationService"), std::string::npos) << warnings[0];
}
} // namespace
