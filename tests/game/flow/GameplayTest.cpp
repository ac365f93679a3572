/*
 * Checks which systems the gameplay scenario registers, the order in which its execute pass
 * reaches them, and that removing the scenario takes them out again. Each test adds a probe
 * subclass to the engine as the scenario itself, and the probe turns the protected list of execute
 * systems into a plain list of types that can be compared with an expected one.
 */
#include "FlowFixture.h"

#include "game/flow/Gameplay.h"
#include "game/flow/coins/CoinSystem.h"
#include "game/flow/progress/LocationSystem.h"
#include "game/world/character/CharacterAnimationSystem.h"
#include "game/world/character/CharacterLookAtSystem.h"
#include "game/world/character/CharacterMovementSystem.h"
#include "game/world/character/CharacterUserControlSystem.h"
#include "game/world/character/UserInputSystem.h"
#include "game/world/effects/InstantEffectSystem.h"
#include "game/world/effects/InstantSoundSystem.h"
#include "game/world/grass/GrassFieldSystem.h"
#include "game/world/painting/GroundPainterSystem.h"
#include "game/world/plants/PlantSystem.h"
#include "game/world/upgrades/UpgradeSystem.h"
#include "game/world/watergun/WaterGunSystem.h"

#include <typeindex>

namespace
{
// Sees the order in which the scenario's execute pass visits its systems.
class GameplayProbe : public Verdalune::Gameplay
{
public:
    // Walks the list from its last entry to its first, so element 0 of the result is the system
    // visited first. The condition tests i before lowering it: three entries give the indices 2,
    // 1, 0, and an empty list gives an empty result.
    std::vector<std::type_index> ExecuteOrder()
    {
        std::vector<std::type_index> order;
        auto& list = ExecuteSystems();
        for (std::size_t i = list.size(); i-- > 0;)
        {
            // typeid reports the dynamic type only for a polymorphic object, hence the
            // dereference; applied to the pointer it would name the same static type for each
            // entry.
            const auto& system = *list[i].System();
            order.emplace_back(typeid(system));
        }
        return order;
    }
};

using GameplayTest = FlowTest::FlowFixture;

TEST_F(GameplayTest, PassesVisitTheSystemsByPriorityWithPriorityZeroLast)
{
    auto* gameplay = Korvane::KorEngine::Add<GameplayProbe>(2);
    ASSERT_EQ(gameplay->Name(), "Gameplay");
    // The whole vector is compared, so a missing, extra or swapped system fails the test. A system
    // added to the scenario needs an entry here, at the place where the pass reaches it.
    const std::vector<std::type_index> expected = {typeid(Verdalune::UserInputSystem),
                                                   typeid(Verdalune::CharacterUserControlSystem),
                                                   typeid(Verdalune::CharacterMovementSystem),
                                                   typeid(Verdalune::CharacterLookAtSystem),
                                                   typeid(Verdalune::CharacterAnimationSystem),
                                                   typeid(Verdalune::GroundPainterSystem),
                                                   typeid(Verdalune::WaterGunSystem),
                                                   typeid(Verdalune::PlantSystem),
                                                   typeid(Verdalune::GrassFieldSystem),
                                                   typeid(Verdalune::GrassPainterSystem),
                                                   typeid(Verdalune::CoinSystem),
                                                   typeid(Verdalune::LocationSystem),
                                                   typeid(Verdalune::UpgradeSystem),
                                                   typeid(Verdalune::InstantEffectSystem),
                                                   typeid(Verdalune::InstantSoundSystem)};
    EXPECT_EQ(gameplay->ExecuteOrder(), expected);
}

TEST_F(GameplayTest, RemovingTheScenarioRemovesItsSystems)
{
    auto* gameplay = Korvane::KorEngine::Add<GameplayProbe>(2);
    // The returned shared_ptr keeps the scenario alive after the engine has let go of it, so the
    // checks below can still query it.
    std::shared_ptr<GameplayProbe> removed = Korvane::KorEngine::Remove<GameplayProbe>();
    ASSERT_EQ(removed.get(), gameplay);
    EXPECT_TRUE(removed->ExecuteOrder().empty());
    EXPECT_EQ(removed->Get<Verdalune::UserInputSystem>(), nullptr);
}
} // namespace
