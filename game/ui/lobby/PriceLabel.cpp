/*
 * Draws an upgrade price in a colour that depends on its lock state, and fades the label in and
 * out.
 */
#include "game/ui/lobby/PriceLabel.h"

#include "platform/ui/UiLabel.h"

#include <string>

PLATFORM_DEFINE_TYPE(Verdalune::PriceLabel, "PriceLabel", PLATFORM_FIELD(lblValue),
                     PLATFORM_FIELD(normalColor), PLATFORM_FIELD(lockColor))

namespace Verdalune
{
void PriceLabel::SetValue(int aValue)
{
    _value = aValue;
    Redraw();
}

void PriceLabel::SetLocked(bool aLocked)
{
    _isLocked = aLocked;
    // The colour is picked here and kept, so a later change to normalColor or lockColor shows only
    // after another SetLocked call.
    _color = aLocked ? lockColor : normalColor;
    Redraw();
}

void PriceLabel::Redraw()
{
    if (lblValue == nullptr)
        return;
    lblValue->color = _color;
    lblValue->text = std::to_string(_value);
}

void PriceLabel::Show()
{
    FadeInActive(_tweenAlpha, 0.25f);
}

void PriceLabel::Hide()
{
    FadeOutInactive(_tweenAlpha, 0.25f);
}
} // namespace Verdalune
