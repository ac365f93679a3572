#pragma once

#include "game/ui/kit/UIElement.h"
#include "platform/math/Color.h"
#include "platform/scene/Ref.h"

namespace Platform
{
class UiLabel;
}

namespace Verdalune
{
/// An upgrade's price: the number in its normal colour, or in the lock colour while the player
/// can't afford it.
class PriceLabel : public UIElement
{
    PLATFORM_COMPONENT(PriceLabel, UIElement)

public:
    Platform::Ref<Platform::UiLabel> lblValue;
    Platform::Color normalColor = Platform::Color::White();
    Platform::Color lockColor = Platform::Color(1, 0.35f, 0.3f);

    int Value() const { return _value; }
    void SetValue(int aValue);
    bool IsLocked() const { return _isLocked; }
    /// Picks the lock or normal colour and redraws.
    void SetLocked(bool aLocked);
    /// Fades in (active first) or out (inactive last) over 0.25 s.
    void Show();
    void Hide();
    void Redraw();

private:
    int _value = 0;
    Platform::Color _color = Platform::Color::White();
    bool _isLocked = false;
    Platform::TweenHandle _tweenAlpha;
};
} // namespace Verdalune
