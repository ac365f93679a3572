#include "game/ui/lobby/PriceLabel.h"

#include "game/ui/kit/UIWidgetExtension.h"
#include "platform/ui/UiLabel.h"

#include <string>

PLATFORM_DEFINE_TYPE(Verdalune::PriceLabel, "PriceLabel", PLATFORM_FIELD(lblValue),
                     PLATFORM_FIELD(normalColor), PLATFORM_FIELD(lockColor))

namespace Verdalune
{
using Platform::Ease;

void PriceLabel::SetValue(int aValue)
{
    _value = aValue;
    Redraw();
}

void PriceLabel::SetLocked(bool aLocked)
{
    _isLocked = aLocked;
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
    SetActive(true);
    _tweenAlpha.Kill();
    if (Platform::UiWidget* widget = Widget())
        _tweenAlpha = UIWidgetExtension::DoAlpha(widget, 1, 0.25f)->SetEase(Ease::InSine);
}

void PriceLabel::Hide()
{
    _tweenAlpha.Kill();
    Platform::UiWidget* widget = Widget();
    if (widget == nullptr)
    {
        SetActive(false);
        return;
    }
    _tweenAlpha = UIWidgetExtension::DoAlpha(widget, 0, 0.25f)
                      ->SetEase(Ease::OutSine)
                      ->OnComplete([this] { SetActive(false); });
}
} // namespace Verdalune
