/*
 * Moves one blade between its hidden and visible offsets. Show and Hide only set up a step through
 * Begin; the motion happens in Tick, which the owner calls once a frame with the curve and the
 * property block. SetDelay belongs before Show or Hide, because Begin uses the delay to set the
 * timer. ApplyPos writes the offset either to the material property or to the transform.
 */
#include "game/world/grass/Grass.h"

#include "platform/random/Random.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>

PLATFORM_DEFINE_TYPE(Verdalune::Grass, "Grass", PLATFORM_FIELD(rendererComponents),
                     PLATFORM_FIELD(visiblePos), PLATFORM_FIELD(hiddenPos),
                     PLATFORM_FIELD(animateShaderProperty))

namespace Verdalune
{
int Grass::ShaderProperty()
{
    static const int id = Platform::MaterialPropertyBlock::PropertyToId("_VertexOffset");
    return id;
}

void Grass::Initialize()
{
    if (_isInitialized)
        return;
    // The start pose is captured once; a later capture would take an already moved or turned blade
    // as its origin.
    _isInitialized = true;
    _startPos = GetTransform().LocalPosition();
    _startEuler = GetTransform().LocalEulerAngles();
}

void Grass::Begin(bool aIsAnimate, float aAnimationTime, Step aStep)
{
    Initialize();
    _animationTime = std::max(aAnimationTime, 0.0f);
    // Not animated: the first tick completes it.
    _timer = aIsAnimate ? 0 : _animationTime + _delay + 10;
    _tick = aStep;
}

void Grass::Show(bool aIsAnimate, float aAnimationTime)
{
    // Inactive until Tick has written the first offset after the delay, so the blade is not seen
    // in an old position.
    Object().SetActive(false);
    Begin(aIsAnimate, aAnimationTime, Step::Show);
}

void Grass::Hide(bool aIsAnimate, float aAnimationTime)
{
    Object().SetActive(true);
    Begin(aIsAnimate, aAnimationTime, Step::Hide);
}

bool Grass::Tick(float aDeltaTime, const Platform::Curve& aMoveCurve, Platform::MaterialPropertyBlock& aBlock)
{
    if (_tick == Step::None)
        return true;
    _timer += aDeltaTime;
    if (_timer < _delay)
        return false;
    // With a delay of 0.15 and a time of 0.5, a timer of 0.4 gives 0.5. A zero time counts as
    // complete and avoids the division.
    const float progress = _animationTime > 0 ? (_timer - _delay) / _animationTime : 1.0f;
    const float c = std::clamp(aMoveCurve.Evaluate(progress), 0.0f, 1.0f);
    const bool showing = _tick == Step::Show;
    const Platform::Vector3& from = showing ? hiddenPos : visiblePos;
    const Platform::Vector3& to = showing ? visiblePos : hiddenPos;
    ApplyPos(from + (to - from) * c, aBlock);
    if (showing && !Object().ActiveSelf())
        Object().SetActive(true);
    // The step is not cleared at the end, so a finished blade keeps returning true on later ticks;
    // GrassField::GrowUpUpdate counts on that.
    const bool finished = _timer - _delay > _animationTime;
    if (finished && !showing)
        Object().SetActive(false);
    return finished;
}

void Grass::SetDelay(float aValue)
{
    _delay = std::max(aValue, 0.0f);
}

void Grass::ApplyPos(const Platform::Vector3& aPos, Platform::MaterialPropertyBlock& aBlock)
{
    Initialize();
    if (!animateShaderProperty)
    {
        // The offset is added to the start position, not the current one, so repeated calls do not
        // accumulate.
        GetTransform().SetLocalPosition(_startPos + aPos);
        return;
    }
    aBlock.SetVector(ShaderProperty(), Platform::Vector4(aPos, 0));
    for (const Platform::Ref<Platform::MeshRenderer>& meshRenderer : rendererComponents)
        if (meshRenderer != nullptr)
            meshRenderer->SetPropertyBlock(aBlock);
}

void Grass::SetRandomRotation()
{
    // Around the blade's own upright, from the pose it was made with: no rotation read back
    // (and no drift of the other angles over many showings).
    Initialize();
    GetTransform().SetLocalEulerAngles({_startEuler.x, Platform::Random::Range(0, 360), _startEuler.z});
}
} // namespace Verdalune
