/*
 * Moves the shown value a fraction of the remaining gap each frame.
 */
#include "game/world/watergun/FillView.h"

#include "platform/time/Time.h"
#include "platform/ui/UiSprite.h"

PLATFORM_DEFINE_TYPE(Verdalune::FillView, "FillView", PLATFORM_FIELD(sprFill))

namespace Verdalune
{
void FillView::SetValue(float aValue, bool aIsAnimate)
{
    _targetValue = Platform::Math::Clamp01(aValue);
    if (!aIsAnimate)
        _currentValue = _targetValue;
}

void FillView::Update()
{
    // A 0.05 second frame covers 40% of the gap, so 0 goes to 0.4, then 0.64, towards 1. The clamp
    // stops long frames from overshooting.
    _currentValue +=
        (_targetValue - _currentValue) * Platform::Math::Clamp01(Platform::Time::DeltaTime() * 8.0f);
    if (sprFill != nullptr)
        sprFill->fillAmount = _currentValue;
}
} // namespace Verdalune
