/*
 * Sets up the HUD view and keeps its two containers at the screen's edges. Awake takes in the
 * injected resize handler, switches the coin counter and the time bar off, and places the
 * containers; from then on each resize event runs the same placement again. Show and Hide switch
 * the whole view at once, with no tween.
 */
#include "game/ui/ingame/InGameView.h"

#include "framework/inject/KorInject.h"
#include "game/ui/ingame/ButtonsBar.h"
#include "game/ui/ingame/CashBar.h"
#include "game/ui/ingame/LevelProgress.h"
#include "game/ui/ingame/TreesBarView.h"
#include "game/ui/kit/ResizeScreenHandler.h"
#include "game/ui/kit/ScreenEdges.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiWidget.h"

PLATFORM_DEFINE_TYPE(Verdalune::InGameView, "InGameView", PLATFORM_FIELD(top), PLATFORM_FIELD(bottom),
                     PLATFORM_FIELD(cashBar), PLATFORM_FIELD(buttonsBar), PLATFORM_FIELD(levelProgress),
                     PLATFORM_FIELD(treeBar))

namespace Verdalune
{
// A part that is not set stays in the list, its name paired with null.
std::vector<ViewPart> InGameView::RequiredParts() const
{
    return {{"top", top.Get()},
            {"bottom", bottom.Get()},
            {"cashBar", cashBar.Get()},
            {"buttonsBar", buttonsBar.Get()},
            {"levelProgress", levelProgress.Get()},
            {"treeBar", treeBar.Get()}};
}

void InGameView::Awake()
{
    UIElement::Awake();
    // Comes before the subscription below, which is skipped while resizeScreenHandler is still
    // null.
    if (Korvane::KorInject::Injector() != nullptr)
        Korvane::KorInject::InjectMono(this);
    if (cashBar != nullptr)
        cashBar->SetActive(false);
    if (levelProgress != nullptr)
        levelProgress->SetActive(false);
    if (resizeScreenHandler != nullptr)
        resizeScreenHandler->OnResizeEvent(WhileAlive(std::function<void(Platform::Vector2, float)>(
            [this](Platform::Vector2, float) { UpdateVisual(); })));
    UpdateVisual();
}

void InGameView::UpdateVisual()
{
    ScreenEdges::PlaceTop(Widget(), top);
    ScreenEdges::PlaceBottom(Widget(), bottom);
}

InGameView* InGameView::Show()
{
    SetActive(true);
    return this;
}

InGameView* InGameView::Hide()
{
    SetActive(false);
    return this;
}
} // namespace Verdalune
