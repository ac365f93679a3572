#pragma once

#include "game/ui/kit/UIElement.h"

#include <string>

namespace Platform
{
class UiLabel;
}

namespace Verdalune
{
/// A short text over a point of the world that pops in, rises at flyingSpeed and fades out when
/// its life is over. It stays visible while it fades, so a new pickup nearby can merge into it.
class FlyingLabel : public UIElement
{
    PLATFORM_COMPONENT(FlyingLabel, UIElement)

public:
    /// Overwritten from the view's label item when pooled.
    std::string kind = "Default";
    /// Seconds shown before the fade-out starts.
    float initialLifeTime = 1;
    /// UI units per second upwards.
    float flyingSpeed = 10;
    std::string prefix;
    std::string postfix;

    /// Writing sets the text to prefix + the number + postfix.
    int Value() const { return _value; }
    void SetValue(int aValue);
    std::string Caption() const;
    void SetCaption(const std::string& aCaption);

    float LifeTime() const { return _lifeTime; }
    void SetLifeTime(float aLifeTime) { _lifeTime = aLifeTime; }
    bool IsVisible() const { return _isVisible; }
    bool IsFree() const { return _isFree; }
    const Platform::Vector3& WorldPosition() const { return _worldPosition; }
    void SetWorldPosition(const Platform::Vector3& aPosition) { _worldPosition = aPosition; }
    const Platform::Vector3& OffsetPosition() const { return _offsetPosition; }
    void SetOffsetPosition(const Platform::Vector3& aOffset) { _offsetPosition = aOffset; }

    /// Visible and in use for initialLifeTime; fades and pops in again from nothing.
    void Show();
    /// Free at once; fades out over 1 s and is then no longer visible (and inactive).
    void Hide();
    /// Marks a new copy free and not visible.
    void Free();
    /// Lays out a number with every digit once, so the numbers shown in play find their glyphs
    /// rasterised and the layout's lists grown: a pickup's label allocates nothing.
    void PrepareNumbers();

    void Awake() override;

private:
    Platform::UiLabel* _label = nullptr;
    int _value = 0;
    float _lifeTime = 0;
    bool _isVisible = false;
    bool _isFree = true;
    Platform::Vector3 _worldPosition{0};
    Platform::Vector3 _offsetPosition{0};
    Platform::TweenHandle _tweenAlpha;
    Platform::TweenHandle _tweenScale;
};
} // namespace Verdalune
