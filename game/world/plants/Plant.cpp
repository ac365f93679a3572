/*
 * Revives a plant when its ground is painted. Start finds the checker and the animation, puts the
 * plant in its dormant look and subscribes. The painted event then records who revived it and
 * starts the growth; a player's revival also plays a sound and raises EventPlanted. The public
 * state, such as isAlive, hasPlayer and lifeTime, is left for other code to read.
 */
#include "game/world/plants/Plant.h"

#include "framework/log/A.h"
#include "framework/pools/KorPool.h"
#include "game/world/common/Player.h"
#include "game/world/effects/Feedback.h"
#include "game/world/painting/GroundChecker.h"
#include "game/world/painting/PaintAgent.h"
#include "game/world/plants/IPlantAnimation.h"
#include "platform/scene/SceneObject.h"

PLATFORM_DEFINE_TYPE(Verdalune::Plant, "Plant", PLATFORM_FIELD(kind), PLATFORM_FIELD(dropDelay).Min(0),
                     PLATFORM_FIELD(dropRadius), PLATFORM_FIELD(dropOffset), PLATFORM_FIELD(coins))

namespace Verdalune
{
namespace
{
constexpr const char* kTag = "[Plant]";
}

void Plant::Start()
{
    _groundChecker = GetComponent<GroundChecker>();
    plantAnimation = nullptr;
    for (const auto& component : Object().Components())
        if (auto* animation = dynamic_cast<IPlantAnimation*>(component.get()))
        {
            plantAnimation = animation;
            break;
        }
    if (!IsReady())
    {
        Korvane::A::Warning(
            Korvane::A::Format("Plant '{0}' has no {1}: it stays dead.", Object().Name(),
                               _groundChecker == nullptr ? "GroundChecker" : "plant animation"),
            kTag, this);
        return;
    }
    if (coins.empty())
        Korvane::A::Warning(
            Korvane::A::Format("Plant '{0}' has no coins: revived by the player it counts without paying.",
                               Object().Name()),
            kTag, this);
    // Stops at the first coin without a pool, so a plant logs this warning at most once. The null
    // test also guards the Name() call.
    for (const Platform::Ref<Platform::SceneObject>& coin : coins)
        if (coin == nullptr || Korvane::KorPool::GetContainer(coin->Name()) == nullptr)
        {
            Korvane::A::Warning(
                Korvane::A::Format("Plant '{0}': no pool holds its coin `{1}`: those coins are skipped.",
                                   Object().Name(), coin != nullptr ? coin->Name() : std::string("(none)")),
                kTag, this);
            break;
        }
    plantAnimation->Init();
    lifeTime = plantAnimation->GetAnimationTime();
    _groundChecker->EventGroundPainted.AddListener(GroundPaintDelegate::Bind<&Plant::OnGroundPainted>(this));
    _listening = true;
}

void Plant::OnDestroy()
{
    Unsubscribe();
}

void Plant::Unsubscribe()
{
    if (_listening && _groundChecker != nullptr)
        _groundChecker->EventGroundPainted.RemoveListener(
            GroundPaintDelegate::Bind<&Plant::OnGroundPainted>(this));
    _listening = false;
}

void Plant::OnGroundPainted(PaintAgent* aAgent, const Platform::Vector3& /*aPos*/)
{
    // Leaving the event first makes revival happen once, even if the ground is painted again.
    Unsubscribe();
    agent = aAgent;
    isAlive = true;
    hasPlayer = aAgent != nullptr && aAgent->GetComponent<Player>() != nullptr;
    // Needs no null test, since Start subscribes only when IsReady holds.
    plantAnimation->Show();
    if (!hasPlayer)
        return;
    Feedback::PlaySound(Feedback::ReviveSound, GetTransform().Position());
    // Raised after agent, isAlive and hasPlayer are set and the growth has begun, so listeners see
    // a revived plant.
    EventPlanted.Raise(aAgent);
}
} // namespace Verdalune
