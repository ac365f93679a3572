/*
 * Supplies the concrete parts of the level-lost popup to its two-button base: it lists the widgets
 * the view needs by name and forwards Show and Hide to the base popup, returning the view so calls
 * can be chained.
 */
#include "game/ui/gameover/GameOverView.h"

#include "game/ui/kit/UIButtonTrigger.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"

PLATFORM_DEFINE_TYPE(Verdalune::GameOverView, "GameOverView", PLATFORM_FIELD(btnRestart),
                     PLATFORM_FIELD(btnSkip))

namespace Verdalune
{
std::vector<ViewPart> GameOverView::RequiredParts() const
{
    return {{"top", top.Get()},           {"popup", popup.Get()},           {"background", background.Get()},
            {"lblLevel", lblLevel.Get()}, {"btnRestart", btnRestart.Get()}, {"btnSkip", btnSkip.Get()}};
}

GameOverView* GameOverView::Show()
{
    ShowPopup();
    return this;
}

GameOverView* GameOverView::Hide()
{
    HidePopup();
    return this;
}
} // namespace Verdalune
