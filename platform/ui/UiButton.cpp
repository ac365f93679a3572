/*
 * Tints a widget in answer to hover, press and enabled changes, and forwards clicks to onClick.
 * Each event picks a tint, and TintTo multiplies it with the widget's own colour, captured once,
 * and starts a tween towards the product. The tween is tagged with the widget and kTintProperty,
 * so that the next tint or OnDisable can stop it.
 */
#include "platform/ui/UiButton.h"

#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiWidget.h"

PLATFORM_DEFINE_TYPE(Platform::UiButton, "UiButton", PLATFORM_FIELD(tweenTarget), PLATFORM_FIELD(hover),
                     PLATFORM_FIELD(pressed), PLATFORM_FIELD(disabled), PLATFORM_FIELD(duration),
                     PLATFORM_FIELD(isEnabled))

namespace Platform
{
namespace
{
constexpr int kTintProperty = 0x7417;
}

UiWidget* UiButton::TargetWidget()
{
    return tweenTarget != nullptr ? tweenTarget->GetComponent<UiWidget>() : nullptr;
}

void UiButton::CaptureNormal()
{
    // Captured once only: later the widget may hold a tinted colour, and tints would pile up.
    if (_hasNormal)
        return;
    if (UiWidget* widget = TargetWidget())
    {
        _normal = widget->color;
        _hasNormal = true;
    }
}

void UiButton::TintTo(const Color& aColor)
{
    UiWidget* widget = TargetWidget();
    if (widget == nullptr)
        return;
    CaptureNormal();
    // Stops the running tint where it stands, and the new one starts from that colour.
    Tweens::KillProperty(widget, kTintProperty);
    // Alpha is left alone. With a normal red of 0.5, a pressed tint of 0.8 aims at 0.4, and white
    // leads back to 0.5.
    Tweens::To([widget] { return Vector3(widget->color.r, widget->color.g, widget->color.b); },
               [widget](const Vector3& aRgb)
               {
                   widget->color.r = aRgb.x;
                   widget->color.g = aRgb.y;
                   widget->color.b = aRgb.z;
               },
               Vector3(aColor.r, aColor.g, aColor.b) * Vector3(_normal.r, _normal.g, _normal.b), duration)
        ->SetTarget(widget, kTintProperty);
}

void UiButton::SetEnabled(bool aEnabled)
{
    isEnabled = aEnabled;
    TintTo(isEnabled ? (_hovered ? hover : Color::White()) : disabled);
}

void UiButton::OnUiPress(bool aPressed)
{
    if (isEnabled)
        TintTo(aPressed ? pressed : (_hovered ? hover : Color::White()));
}

void UiButton::OnUiClick()
{
    if (isEnabled && onClick)
        onClick();
}

void UiButton::OnUiHover(bool aOver)
{
    // Recorded even while disabled, so that SetEnabled(true) can choose the hover tint.
    _hovered = aOver;
    if (isEnabled)
        TintTo(aOver ? hover : Color::White());
}

void UiButton::OnDisable()
{
    // A tint that outlives the button would write into a widget that may be gone.
    if (UiWidget* widget = TargetWidget())
        Tweens::KillProperty(widget, kTintProperty);
}
} // namespace Platform
