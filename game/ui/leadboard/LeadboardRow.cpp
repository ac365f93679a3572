/*
 * Moves a leaderboard row with the scroll and fades its rise and fall arrows. The row's list
 * position is kept apart from its transform, and scrolling combines the two. Both arrows share one
 * fade routine but have separate tween handles, so one can fade without disturbing the other.
 */
#include "game/ui/leadboard/LeadboardRow.h"

#include "game/ui/kit/UIWidgetExtension.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"

PLATFORM_DEFINE_TYPE(Verdalune::LeadboardRow, "LeadboardRow", PLATFORM_FIELD(sprFlag),
                     PLATFORM_FIELD(lblName), PLATFORM_FIELD(lblPlace), PLATFORM_FIELD(sprUp),
                     PLATFORM_FIELD(sprDown))

namespace Verdalune
{
namespace
{
constexpr float kArrowFade = 0.25f;
} // namespace

float LeadboardRow::Height()
{
    Platform::UiWidget* widget = Widget();
    return widget != nullptr ? widget->height : 0;
}

void LeadboardRow::SetScroll(float aY)
{
    Platform::Transform& transform = Object().GetTransform();
    Platform::Vector3 position = transform.LocalPosition();
    // Computed from the stored position, so calls don't add up: with _position 200, an aY of -50
    // gives 150 and a following -80 gives 120.
    position.y = _position + aY;
    transform.SetLocalPosition(position);
}

void LeadboardRow::HideIndicators()
{
    // Stopped first, since a running fade would overwrite the zero alpha set below.
    _tweenUp.Kill();
    _tweenDown.Kill();
    for (Platform::UiSprite* arrow : {sprUp, sprDown})
        if (arrow != nullptr)
        {
            arrow->alpha = 0;
            arrow->Object().SetActive(false);
        }
}

void LeadboardRow::ShowUpIndicator(bool aValue)
{
    ShowIndicator(sprUp, _tweenUp, aValue);
}

void LeadboardRow::ShowDownIndicator(bool aValue)
{
    ShowIndicator(sprDown, _tweenDown, aValue);
}

void LeadboardRow::ShowIndicator(Platform::UiSprite* aArrow, Platform::TweenHandle& aTween, bool aValue)
{
    if (aArrow == nullptr)
        return;
    // aTween refers to the caller's handle, so the arrow's previous fade stops before a new one
    // drives the same alpha.
    aTween.Kill();
    if (aValue)
    {
        aArrow->Object().SetActive(true);
        aTween = UISpriteExtension::DoAlpha(aArrow, 1, kArrowFade)->SetEase(Platform::Ease::OutSine);
        return;
    }
    aTween = UISpriteExtension::DoAlpha(aArrow, 0, kArrowFade)
                 ->SetEase(Platform::Ease::OutSine)
                 ->OnComplete([aArrow] { aArrow->Object().SetActive(false); });
}
} // namespace Verdalune
