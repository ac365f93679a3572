#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Platform
{
class MaterialPropertyBlock;
class MeshRenderer;
} // namespace Platform

namespace Verdalune
{
/// One blade of a grass field: rises from hiddenPos to visiblePos (or sinks back) along its field's
/// curve after a delay. With animateShaderProperty it moves through the material's "_VertexOffset",
/// written into its field's shared overrides, so blades cost no material instances and draw as
/// instances of one mesh.
class Grass : public Platform::Component
{
    PLATFORM_COMPONENT(Grass, Platform::Component)

public:
    std::vector<Platform::Ref<Platform::MeshRenderer>> rendererComponents;
    Platform::Vector3 visiblePos{0};
    Platform::Vector3 hiddenPos{0, -0.5f, 0};
    bool animateShaderProperty = true;

    /// The id of "_VertexOffset".
    static int ShaderProperty();

    void Show(bool aIsAnimate, float aAnimationTime);
    void Hide(bool aIsAnimate, float aAnimationTime);
    /// One frame of the current step; true when it has finished.
    bool Tick(float aDeltaTime, const Platform::Curve& aMoveCurve, Platform::MaterialPropertyBlock& aBlock);
    /// Stores max(aValue, 0).
    void SetDelay(float aValue);
    float Delay() const { return _delay; }
    void ApplyPos(const Platform::Vector3& aPos, Platform::MaterialPropertyBlock& aBlock);
    /// A random turn about the blade's upright (0 to 360 degrees).
    void SetRandomRotation();

    void Awake() override { Initialize(); }

private:
    enum class Step
    {
        None,
        Show,
        Hide
    };
    void Initialize();
    void Begin(bool aIsAnimate, float aAnimationTime, Step aStep);

    float _animationTime = 0;
    float _delay = 0;
    float _timer = 0;
    Step _tick = Step::None;
    bool _isInitialized = false;
    Platform::Vector3 _startPos{0};
    Platform::Vector3 _startEuler{0};
};
} // namespace Verdalune
