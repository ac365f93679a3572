#pragma once

#include "game/ui/healthbar/HealthBarItem.h"
#include "game/ui/kit/ScreenViews.h"
#include "game/ui/kit/UIElement.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Verdalune
{
/// The layer of health bars over the world: a pool of bars that only grows. A bar's index is its
/// place in the pool and never changes; released bars are handed out again.
class HealthBarView : public UIElement
{
    PLATFORM_COMPONENT(HealthBarView, UIElement)

public:
    Platform::Ref<Platform::SceneObject> healthBarItemTemplate;
    Platform::Ref<Platform::SceneObject> container;

    /// Fades in (or out, then inactive) over 0.25 s.
    void Show();
    void Hide();
    /// A free bar (or a new one) of aKind, active; its index.
    int RequestBar(HealthBarKind aKind);
    int MakeBar();
    /// Index outside the pool: ignored; the position is in UI units.
    void UpdateBar(int aBarIndex, float aValue, const Platform::Vector3& aPosition);
    void SetPosition(int aBarIndex, const Platform::Vector3& aPosition);
    /// Starts the trail only when aValue differs from the bar's value.
    void SetValue(int aBarIndex, float aValue);
    void ReleaseBar(int aIndex);

    HealthBarItem* Bar(int aIndex) const;
    int BarCount() const { return static_cast<int>(_healthBars.size()); }

    std::vector<ViewPart> RequiredParts() const;

private:
    std::vector<Platform::Ref<HealthBarItem>> _healthBars;
    Platform::TweenHandle _tweenAlpha;
};
} // namespace Verdalune
