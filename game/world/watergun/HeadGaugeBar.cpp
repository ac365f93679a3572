/*
 * Makes the owning gauge release its references when the bar is destroyed before it.
 */
#include "game/world/watergun/HeadGaugeBar.h"

#include "game/world/watergun/HeadGauge.h"

PLATFORM_DEFINE_TYPE(Verdalune::HeadGaugeBar, "HeadGaugeBar")

namespace Verdalune
{
void HeadGaugeBar::OnDestroy()
{
    if (owner != nullptr)
        owner->ForgetBar();
    owner = nullptr;
}
} // namespace Verdalune
