/*
 * Ties a pooled coin's place in the engine to its pool and prepares each flight. Awake subscribes
 * to the pool's two events: taking the coin out adds its entity to the engine, and returning it
 * forgets the target and removes the entity. Play only sets the starting state, which
 * CoinSystem::Move advances from there until Release sends the coin back.
 */
#include "game/flow/coins/Coin.h"

#include "framework/core/KorEngine.h"
#include "framework/log/A.h"
#include "framework/pools/KorPoolable.h"
#include "platform/random/Random.h"

PLATFORM_DEFINE_TYPE(Verdalune::Coin, "Coin", PLATFORM_FIELD(value).Min(0),
                     PLATFORM_FIELD(moveSpeed).Above(0), PLATFORM_FIELD(dropCurve),
                     PLATFORM_FIELD(dropHeight).Min(0))

namespace Verdalune
{
namespace
{
constexpr float kMinDropTime = 0.5f;
constexpr float kMaxDropTime = 1.0f;
} // namespace

void Coin::Awake()
{
    _entity = GetComponent<Korvane::KorEntity>();
    _poolable = GetComponent<Korvane::KorPoolable>();
    if (_entity == nullptr || _poolable == nullptr)
    {
        Korvane::A::Warning(
            Korvane::A::Format("Coin '{0}' needs a KorEntity and a KorPoolable: it never flies.",
                               Object().Name()),
            "[Coin]", this);
        return;
    }
    _taken = _poolable->EventExtractedFromPool.Add([this] { Korvane::KorEngine::AddEntity(*_entity); });
    _returned = _poolable->EventPlacedToPool.Add(
        [this]
        {
            target = nullptr;
            if (_entity->IsAddedToEngine())
                Korvane::KorEngine::RemoveEntity(*_entity);
        });
}

void Coin::OnDestroy()
{
    Unsubscribe();
}

void Coin::Unsubscribe()
{
    if (_poolable != nullptr)
    {
        _poolable->EventExtractedFromPool.Remove(_taken);
        _poolable->EventPlacedToPool.Remove(_returned);
    }
    _taken = _returned = 0;
}

void Coin::Play(const Platform::Vector3& aOriginPos, const Platform::Vector3& aDropPos,
                Platform::Transform* aTarget)
{
    originPosition = aOriginPos;
    GetTransform().SetPosition(aOriginPos);
    // Each coin draws its own pop-out length, so coins dropped together do not land in step.
    dropTime = Platform::Random::Range(kMinDropTime, kMaxDropTime);
    target = aTarget;
    // A reused coin still holds the timer of its last flight; without the reset it could start
    // partway along the arc.
    dropTimer = 0;
    isDropState = true;
    dropPosition = aDropPos;
}

void Coin::Release()
{
    if (_poolable != nullptr)
        _poolable->ReturnToPool();
}
} // namespace Verdalune
