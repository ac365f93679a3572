#include "game/ui/gameover/GameOverView.h"

#include "framework/inject/KorInject.h"
#include "game/ui/kit/LevelLabel.h"
#include "game/ui/kit/ScreenEdges.h"
#include "game/ui/kit/UIButtonTrigger.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"

#include <string>

PLATFORM_DEFINE_TYPE(Verdalune::GameOverView, "GameOverView", PLATFORM_FIELD(top), PLATFORM_FIELD(popup),
                     PLATFORM_FIELD(background), PLATFORM_FIELD(lblLevel), PLATFORM_FIELD(btnRestart),
                     PLATFORM_FIELD(btnSkip))

namespace Verdalune
{
namespace
{
constexpr float kDim = 0.5f;
} // namespace

std::vector<ViewPart> GameOverView::RequiredParts() const
{
    return {{"top", top.Get()},           {"popup", popup.Get()},           {"background", background.Get()},
            {"lblLevel", lblLevel.Get()}, {"btnRestart", btnRestart.Get()}, {"btnSkip", btnSkip.Get()}};
}

void GameOverView::Awake()
{
    UIElement::Awake();
    if (Korvane::KorInject::Injector() != nullptr)
        Korvane::KorInject::InjectMono(this);
    if (resizeScreenHandler != nullptr)
        resizeScreenHandler->OnResizeEvent(WhileAlive(std::function<void(Platform::Vector2, float)>(
            [this](Platform::Vector2, float) { UpdateVisual(); })));
    UpdateVisual();
}

void GameOverView::UpdateVisual()
{
    ScreenEdges::PlaceTop(Widget(), top);
}

void GameOverView::SetLevelValue(int aLevel)
{
    _levelValue = aLevel;
    if (lblLevel != nullptr)
        lblLevel->text = LevelLabelText(aLevel);
}

void GameOverView::Subscribe(bool aSubscribe)
{
    if (aSubscribe == _isHasHandlers || btnRestart == nullptr || btnSkip == nullptr)
        return;
    _isHasHandlers = aSubscribe;
    if (!aSubscribe)
    {
        btnRestart->EventClick.Remove(_restartHandle);
        btnSkip->EventClick.Remove(_skipHandle);
        return;
    }
    _restartHandle = btnRestart->EventClick.Add([this] { EventRestart.Raise(); });
    _skipHandle = btnSkip->EventClick.Add([this] { EventSkip.Raise(); });
}

GameOverView* GameOverView::Show()
{
    Subscribe(true);
    SetActive(true);
    _tweenRestartAlpha.Kill();
    btnRestart->SetAlpha(1);
    btnRestart->SetActive(true);
    _animation.Show(Widget(), background, popup, top, kDim);
    return this;
}

GameOverView* GameOverView::Hide()
{
    Subscribe(false);
    _animation.Hide(Widget(), background, popup, top, [this] { SetActive(false); });
    return this;
}

void GameOverView::ShowSkipButton(bool aVisible)
{
    PopupScreenAnimation::FadeButton(btnSkip, _tweenSkipAlpha, aVisible);
}

void GameOverView::ShowRestartButton(bool aVisible)
{
    PopupScreenAnimation::FadeButton(btnRestart, _tweenRestartAlpha, aVisible);
}
} // namespace Verdalune
