/*
 * Checks how levels held by the location service reach a character: its speed, brush, scale, water
 * effect and gauge, and the trunks of big trees. A level can be earned through experience, which
 * raises movement and brush together, or be set in the service and announced through hasUpgrade.
 * Either way the upgrade system applies it in the next frame, so the tests change something, run a
 * Frame and then compare. Service and character share one config, whose tables give the expected
 * numbers.
 */
#include "common/KorEngineFixture.h"
#include "common/VectorAssertions.h"

#include "framework/inject/KorInject.h"
#include "framework/inject/KorInjectContainer.h"
#include "game/flow/upgrades/LocationService.h"
#include "game/flow/upgrades/PlayerUpgradeConfig.h"
#include "game/world/painting/GrassFreeRectBrush.h"
#include "game/world/painting/PaintAgent.h"
#include "game/world/upgrades/UpgradeSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"

namespace
{
using Platform::Vector3;
using Verdalune::UpgradeKind;
using Verdalune::UpgradeSystem;
using Verdalune::UpgradeValue;

// Everything but the size is derived from aScale, so the expected values can be worked out by
// hand: Brush(2.5f, 1) gives an effect scale of 2, a gravity of 0.1 and an angle of 31.
UpgradeValue Brush(float aSize, float aScale)
{
    UpgradeValue value;
    value.value = aSize;
    value.scale = Vector3(aScale);
    value.vfxScale = Vector3(aScale * 2);
    value.vfxGravity = aScale / 10;
    value.vfxSize = {aScale, aScale};
    value.brushAngle = 30 + aScale;
    return value;
}

UpgradeValue Speed(float aSpeed)
{
    UpgradeValue value;
    value.value = aSpeed;
    return value;
}

// A character with every part an upgrade touches, the run's service and the upgrade system.
class UpgradeSystemTest : public KorEngineFixture
{
protected:
    UpgradeSystemTest()
    {
        // Three levels need two steps: 10 experience from level 0 to 1 and 20 from level 1 to 2.
        config.SetTables({10, 20}, {Brush(2.5f, 1), Brush(3.5f, 1.2f), Brush(5, 1.4f)},
                         {Speed(20), Speed(23), Speed(26)});
        service = world.CreateObject("Location Service")->AddComponent<Verdalune::LocationService>();
        service->config = &config;
        _container.RegisterSingleton<Verdalune::LocationService>(service);
        // The injector is in place before the character and the system are created, so the service
        // can be found from their first frame on.
        Korvane::KorInject::SetInjector(&_container);

        Korvane::KorEntity& character = MakeEntity("Player");
        Platform::SceneObject& object = character.Object();
        upgrade = object.AddComponent<Verdalune::CharacterUpgrade>();
        upgrade->config = &config;
        upgrade->scaleCurve = Platform::Curve::Linear(0, 0, 1, 1);
        movement = object.AddComponent<Verdalune::CharacterMovement>();
        gun = object.AddComponent<Verdalune::WaterGun>();
        brush = object.AddComponent<Verdalune::RectBrush>();
        gauge = object.AddComponent<Verdalune::FillView>();
        gun->waterBallVfx = world.CreateObject("Muzzle", &object)->AddComponent<Platform::ParticleSystem>();
        gun->dynamicFirePoint = world.CreateObject("DynamicFirePoint", &object);
        Korvane::KorEngine::AddEntity(character);
        Korvane::KorEngine::Add<UpgradeSystem>(88);
    }
    // The injector is global while the container is a member, so the pointer is taken back before
    // the container is destroyed.
    ~UpgradeSystemTest() override { Korvane::KorInject::SetInjector(nullptr); }

    // trunk and treeBrush are overwritten here and refer to the tree added last.
    Verdalune::TreeCollider* AddTree(int aUnlockLevel)
    {
        Korvane::KorEntity& tree = MakeEntity("Big Tree");
        trunk = tree.Object().AddComponent<Platform::BoxCollider>();
        tree.Object().AddComponent<Verdalune::PaintAgent>();
        treeBrush = tree.Object().AddComponent<Verdalune::GrassFreeRectBrush>();
        auto* collider = tree.Object().AddComponent<Verdalune::TreeCollider>();
        collider->unlockLevel = aUnlockLevel;
        Korvane::KorEngine::AddEntity(tree);
        return collider;
    }

    Vector3 Scale() const { return upgrade->GetTransform().LocalScale(); }

    Verdalune::PlayerUpgradeConfig config;
    Verdalune::LocationService* service = nullptr;
    Verdalune::CharacterUpgrade* upgrade = nullptr;
    Verdalune::CharacterMovement* movement = nullptr;
    Verdalune::WaterGun* gun = nullptr;
    Verdalune::RectBrush* brush = nullptr;
    Verdalune::FillView* gauge = nullptr;
    Platform::BoxCollider* trunk = nullptr;
    Verdalune::GrassFreeRectBrush* treeBrush = nullptr;

private:
    Korvane::KorInjectContainer _container;
};

TEST(UpgradeBrush, SizeRoundsToTheNearestTexelHalvesToEven)
{
    // Halves go to the even neighbour: 2.5 becomes 2 but 3.5 becomes 4. The values 2.49 and 2.51
    // show that anything off the half rounds as usual.
    const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {2.49f, 2}, {2.51f, 3}, {9, 9}};
    for (const auto& [value, side] : cases)
        EXPECT_EQ(UpgradeSystem::BrushSide(value), side) << value;
}

TEST_F(UpgradeSystemTest, ANewCharacterTakesItsLevelsInTheFirstFrame)
{
    // Nothing asks for an upgrade here; a new character receives level 0 by itself, and the flag
    // is down afterwards.
    Frame(0.1f);
    EXPECT_FLOAT_EQ(movement->speed, 20);
    EXPECT_EQ(brush->size, (Verdalune::Vector2Int{2, 2}));
    ExpectNear(Scale(), Vector3(1));
    ExpectNear(gun->waterBallVfx->GetTransform().LocalScale(), Vector3(2));
    EXPECT_FLOAT_EQ(gun->waterBallVfx->gravityModifier, 0.1f);
    EXPECT_FLOAT_EQ(gun->waterBallVfx->startSize.x, 1);
    ExpectNear(gun->dynamicFirePoint->GetTransform().LocalEulerAngles(), Vector3(31, 0, 0), 1e-3f);
    EXPECT_EQ(upgrade->targetExperience, 10);
    EXPECT_FALSE(upgrade->hasUpgrade);
}

TEST_F(UpgradeSystemTest, ExperienceRaisesBothTracksUntilTheLastLevel)
{
    Frame(0.1f);
    upgrade->AddExperience(10);
    Frame(0.1f);
    EXPECT_EQ(service->movementLevel, 1);
    EXPECT_EQ(service->brushSizeLevel, 1);
    // The 10 points are used up by the level, and the next target is the second table entry.
    EXPECT_EQ(upgrade->experience, 0);
    EXPECT_EQ(upgrade->targetExperience, 20);
    EXPECT_FLOAT_EQ(movement->speed, 23);
    EXPECT_EQ(brush->size, (Verdalune::Vector2Int{4, 4}));

    // One point short of the target first, so that the single point added afterwards is what tips
    // the level.
    upgrade->AddExperience(19);
    Frame(0.1f);
    EXPECT_EQ(service->movementLevel, 1) << "19 of 20 is not enough";
    EXPECT_FLOAT_EQ(gauge->TargetValue(), 19.0f / 20.0f);
    upgrade->AddExperience(1);
    Frame(0.1f);
    EXPECT_EQ(service->movementLevel, 2);
    // A target of -1 marks the last level, where no further experience is wanted.
    EXPECT_EQ(upgrade->targetExperience, -1);

    // At the last level experience is dropped and the gauge stays empty.
    upgrade->AddExperience(50);
    Frame(0.1f);
    EXPECT_EQ(upgrade->experience, 0);
    EXPECT_FLOAT_EQ(gauge->TargetValue(), 0);
    EXPECT_EQ(service->movementLevel, 2);
}

TEST_F(UpgradeSystemTest, AnEarnedLevelGrowsTheCharacterOverTheAnimation)
{
    upgrade->animationTime = 1;
    Frame(0.1f);
    upgrade->AddExperience(10);
    Frame(0.25f); // the level is applied; the grow animation starts from the current scale
    ExpectNear(Scale(), Vector3(1));
    Frame(0.25f);
    // The frame that applied the level did not advance the animation, so 0.25 of 1 s has passed
    // here: 1 + 0.2 * 0.25 = 1.05.
    ExpectNear(Scale(), Vector3(1 + 0.2f * 0.25f));
    Frame(0.5f);
    // 0.25 + 0.5 + 0.25 completes the second, which ends the animation exactly on the new scale.
    Frame(0.25f);
    EXPECT_FALSE(upgrade->isAnimate);
    ExpectNear(Scale(), Vector3(1.2f));
}

TEST_F(UpgradeSystemTest, ABoughtBrushLevelChangesTheBrushNotTheWalk)
{
    Frame(0.1f);
    // Two steps lead from level 0 to level 2, the entry with size 5 and scale 1.4. The movement
    // level stays 0, hence the unchanged speed of 20.
    service->IncreaseLevel(UpgradeKind::BrushSize);
    service->IncreaseLevel(UpgradeKind::BrushSize);
    upgrade->hasUpgrade = true; // as the lobby marks every character after a purchase
    Frame(0.1f);
    EXPECT_EQ(brush->size, (Verdalune::Vector2Int{5, 5}));
    ExpectNear(Scale(), Vector3(1.4f));
    ExpectNear(gun->waterBallVfx->GetTransform().LocalScale(), Vector3(2.8f));
    EXPECT_FLOAT_EQ(movement->speed, 20);
}

TEST_F(UpgradeSystemTest, ALevelPastTheBrushTableKeepsTheScaleAndStopsTheAnimation)
{
    Frame(0.1f);
    // 1.1 is none of the table's scales (1, 1.2 and 1.4), so a scale taken from the table by
    // mistake would show.
    upgrade->GetTransform().SetLocalScale(Vector3(1.1f));
    upgrade->isAnimate = true;
    upgrade->animationTimer = 0.9f; // keeps the scale where it is for the last frame
    upgrade->fromScale = upgrade->toScale = Vector3(1.1f);
    // The table ends at level 2. With no entry for 7 the brush keeps its 2 x 2 texels as well.
    service->brushSizeLevel = 7;
    upgrade->hasUpgrade = true;
    Frame(0.01f);
    EXPECT_FALSE(upgrade->isAnimate);
    ExpectNear(Scale(), Vector3(1.1f));
    EXPECT_EQ(brush->size, (Verdalune::Vector2Int{2, 2}));
}

TEST_F(UpgradeSystemTest, BigTreesOpenWhenTheBrushLevelReachesTheirUnlockLevel)
{
    // The fixture's tables stop at level 2, so a fourth level is added for the tree to open at.
    // This has to happen before the first frame, which already applies a level.
    config.SetTables({1, 1, 1, 1}, {Brush(2, 1), Brush(3, 1), Brush(4, 1), Brush(5, 1)},
                     {Speed(20), Speed(21), Speed(22), Speed(23)});
    AddTree(3);
    service->brushSizeLevel = 2;
    Frame(0.1f);
    EXPECT_TRUE(trunk->IsEnabled());
    EXPECT_TRUE(treeBrush->grassFree);
    EXPECT_TRUE(treeBrush->forcePaint);
    // Reaching the unlock level is enough: at 2 of 3 the trunk still blocks, at 3 it is switched
    // off.
    service->brushSizeLevel = 3;
    upgrade->hasUpgrade = true;
    Frame(0.1f);
    EXPECT_FALSE(trunk->IsEnabled());
    EXPECT_FALSE(treeBrush->grassFree);
}
} // namespace
