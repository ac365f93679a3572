#pragma once

#include "game/ui/kit/UIElement.h"
#include "platform/math/Curve.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Verdalune
{
/// A crosshair whose parts jump out on a shot and ease back along the curve. Available to view
/// templates; no screen of the game shows one.
class CrossChair : public UIElement
{
    PLATFORM_COMPONENT(CrossChair, UIElement)

public:
    struct Item
    {
        PLATFORM_STRUCT(Item)

        Platform::Ref<Platform::SceneObject> transform;
        Platform::Vector3 defaultPos{0};
        Platform::Vector3 outPos{0};
    };

    Platform::Curve animationCurve;
    float animationTime = 0.2f;
    std::vector<Item> items;

    /// Every part to its out position, then back over animationTime.
    void ShotAnimation();
    bool IsAnimating() const { return _isAnimate; }

    void Update() override;

private:
    void Place(float aFactor);

    bool _isAnimate = false;
    double _time = 0;
};
} // namespace Verdalune
