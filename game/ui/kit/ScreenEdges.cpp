/*
 * Works out the y at which a container rests at, or waits beyond, the view's upper or lower edge.
 * Each formula takes half the view's height to reach the edge from the centre, then half the
 * container's height to move in or out. PlaceTop and PlaceBottom apply the resting values.
 */
#include "game/ui/kit/ScreenEdges.h"

#include "platform/scene/Transform.h"
#include "platform/ui/UiWidget.h"

namespace Verdalune
{
namespace
{
// The view's height as its anchors make it now (they apply on layout, which may not have run yet).
float HeightOf(Platform::UiWidget* aView)
{
    aView->UpdateAnchors();
    return aView->height;
}
} // namespace

float ScreenEdges::InsideTop(Platform::UiWidget* aView, Platform::UiWidget* aTop)
{
    // A view of 1812 and a container of 100 give 906 - 50 + 10 = 866.
    return HeightOf(aView) / 2 - aTop->height / 2 + 10;
}

float ScreenEdges::InsideBottom(Platform::UiWidget* aView, Platform::UiWidget* aBottom)
{
    return -HeightOf(aView) / 2 + aBottom->height / 2 - 20;
}

float ScreenEdges::OutsideTop(Platform::UiWidget* aView, Platform::UiWidget* aTop)
{
    // Same sizes: 906 + 50 = 956, half a container beyond the edge.
    return HeightOf(aView) / 2 + aTop->height / 2;
}

float ScreenEdges::OutsideBottom(Platform::UiWidget* aView, Platform::UiWidget* aBottom)
{
    return -HeightOf(aView) / 2 - aBottom->height / 2;
}

void ScreenEdges::PlaceTop(Platform::UiWidget* aView, Platform::UiWidget* aTop)
{
    // The null checks are here only; the four y functions need both widgets.
    if (aView != nullptr && aTop != nullptr)
        aTop->GetTransform().SetLocalPosition({0, InsideTop(aView, aTop), 0});
}

void ScreenEdges::PlaceBottom(Platform::UiWidget* aView, Platform::UiWidget* aBottom)
{
    if (aView != nullptr && aBottom != nullptr)
        aBottom->GetTransform().SetLocalPosition({0, InsideBottom(aView, aBottom), 0});
}
} // namespace Verdalune
