#pragma once

#include "game/ui/kit/ScreenViews.h"
#include "game/ui/kit/UIElement.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Platform
{
class UiWidget;
}

namespace Verdalune
{
/// A coin template of the overlay and how many copies to make in advance.
struct CoinItem
{
    PLATFORM_STRUCT(CoinItem)

    Platform::Ref<Platform::SceneObject> templateObject;
    int quantity = 0;
};

/// The flying-coins overlay: its coin templates and the container the coins fly in.
class FlyingCoinsView : public UIElement
{
    PLATFORM_COMPONENT(FlyingCoinsView, UIElement)

public:
    std::vector<CoinItem> coins;
    Platform::Ref<Platform::UiWidget> coinsContainerRef;

    std::vector<ViewPart> RequiredParts() const;
};
} // namespace Verdalune
