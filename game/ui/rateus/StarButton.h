#pragma once

#include "framework/core/KorEvent.h"
#include "game/ui/kit/UIElement.h"
#include "platform/scene/Ref.h"

namespace Platform
{
class UiSprite;
}

namespace Verdalune
{
class UIButtonTrigger;

/// One star of the rate-us dialog: an empty star with the filled one popping in over it.
class StarButton : public UIElement
{
    PLATFORM_COMPONENT(StarButton, UIElement)

    using StarButtonDelegate = Korvane::KorEvent<int>;

    static constexpr float Duration = 0.25f;

    /// Raised with Index when the star is tapped.
    StarButtonDelegate EventClick;

    Platform::Ref<Platform::UiSprite> sprBackground;
    Platform::Ref<Platform::UiSprite> sprStar;

    int Index() const { return _index; }
    void SetIndex(int aIndex) { _index = aIndex; }
    bool IsSelected() const { return _isSelected; }
    /// Pops the filled star in (when not selected yet) or out (when selected).
    void SetActivity(bool aActivity);

    void Awake() override;
    void OnDestroy() override;

private:
    UIButtonTrigger* _trigger = nullptr;
    Korvane::KorEventHandle _clickHandle = 0;
    Platform::TweenHandle _tweenScale;
    Platform::TweenHandle _tweenAlpha;
    int _index = 0;
    bool _isSelected = false;
};
} // namespace Verdalune
