#pragma once

#include "game/ui/kit/UIElement.h"
#include "platform/math/Curve.h"
#include "platform/scene/Ref.h"

#include <memory>

namespace Korvane
{
class KorTaskManager;
}

namespace Platform
{
class UiSprite;
}

namespace Verdalune
{
/// The lobby's tap hint: the hand tips forward, tips back while a ripple spreads and fades under
/// it, rests half a second, and again, for as long as it lives.
class TutorialTapToPlay : public UIElement
{
    PLATFORM_COMPONENT(TutorialTapToPlay, UIElement)

public:
    Platform::Ref<Platform::SceneObject> handPivot;
    float rotationDuration = 0.35f;
    /// Euler angles in degrees.
    Platform::Vector3 fromRotation{0};
    Platform::Vector3 toRotation{0, 0, 20};
    Platform::Curve rotationCurve;
    Platform::Ref<Platform::UiSprite> handWave;
    Platform::Vector3 fromScale{0.3f, 0.3f, 1};
    Platform::Vector3 toScale{1.2f, 1.2f, 1};

    void Start() override;
    void OnDestroy() override;

private:
    /// Both steps: the frame's time added, the curve's value now; then whether the turn is done
    /// (the time starts over).
    float Advance();
    bool Finished();
    bool TurnHand();
    bool TurnBackAndRipple();

    float _time = 0;
    std::shared_ptr<Korvane::KorTaskManager> _tasks;
};
} // namespace Verdalune
