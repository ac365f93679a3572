/*
 * Registers the coin types' fields by name and lists the parts the view requires; of the coin
 * templates it names just the first.
 */
#include "game/ui/flyingcoins/FlyingCoinsView.h"

#include "platform/ui/UiWidget.h"

PLATFORM_DEFINE_TYPE(Verdalune::CoinItem, "CoinItem", PLATFORM_FIELD_AS("template", templateObject),
                     PLATFORM_FIELD(quantity).Range(0, 1000))
PLATFORM_DEFINE_TYPE(Verdalune::FlyingCoinsView, "FlyingCoinsView", PLATFORM_FIELD(coins),
                     PLATFORM_FIELD(coinsContainerRef))

namespace Verdalune
{
std::vector<ViewPart> FlyingCoinsView::RequiredParts() const
{
    // With no coins the template entry is null, since front() on an empty vector is undefined.
    return {{"coinsContainerRef", coinsContainerRef},
            {"coins[0].template", coins.empty() ? nullptr : coins.front().templateObject}};
}
} // namespace Verdalune
