#pragma once

#include "game/ui/kit/UIElement.h"
#include "platform/scene/Ref.h"

namespace Platform
{
class UiLabel;
class UiSprite;
} // namespace Platform

namespace Verdalune
{
/// One row of the leaderboard list: flag, name, rank and the rise and fall arrows. Rows are pooled
/// by the list, which deactivates each new one.
class LeadboardRow : public UIElement
{
    PLATFORM_COMPONENT(LeadboardRow, UIElement)

    Platform::Ref<Platform::UiSprite> sprFlag;
    Platform::Ref<Platform::UiLabel> lblName;
    Platform::Ref<Platform::UiLabel> lblPlace;
    Platform::Ref<Platform::UiSprite> sprUp;
    Platform::Ref<Platform::UiSprite> sprDown;

    /// Whether the list uses it now (its activity).
    bool IsUsed() const { return Active(); }
    /// When the list last found it visible.
    double Time() const { return _time; }
    void SetTime(double aTime) { _time = aTime; }
    /// The row's height in the list, before scrolling.
    float Position() const { return _position; }
    void SetPosition(float aPosition) { _position = aPosition; }
    int Index() const { return _index; }
    void SetIndex(int aIndex) { _index = aIndex; }
    float Height();

    /// Places the row at local height Position + aY, keeping x and z.
    void SetScroll(float aY);
    void HideIndicators();
    /// Fades the arrow in (activating it first) or out (deactivating it at the end).
    void ShowUpIndicator(bool aValue);
    void ShowDownIndicator(bool aValue);

private:
    static void ShowIndicator(Platform::UiSprite* aArrow, Platform::TweenHandle& aTween, bool aValue);

    Platform::TweenHandle _tweenUp;
    Platform::TweenHandle _tweenDown;
    double _time = 0;
    float _position = 0;
    int _index = -1;
};
} // namespace Verdalune
