#pragma once

#include "framework/core/KorEvent.h"
#include "framework/inject/InjectAttribute.h"
#include "game/ui/kit/PopupScreenAnimation.h"
#include "game/ui/kit/ResizeScreenHandler.h"
#include "game/ui/kit/ScreenViews.h"
#include "game/ui/kit/UIElement.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Platform
{
class UiLabel;
class UiSprite;
class UiWidget;
} // namespace Platform

namespace Verdalune
{
class UIButtonTrigger;

/// The level-lost screen: a dimmed background, the level number at the top and a popup with the
/// restart button (and a skip button the game keeps faded out).
class GameOverView : public UIElement
{
    PLATFORM_COMPONENT(GameOverView, UIElement)

public:
    using GameOverViewDelegate = Korvane::KorEvent<>;

    GameOverViewDelegate EventRestart;
    GameOverViewDelegate EventSkip;

    Platform::Ref<Platform::UiWidget> top;
    Platform::Ref<Platform::UiWidget> popup;
    Platform::Ref<Platform::UiSprite> background;
    Platform::Ref<Platform::UiLabel> lblLevel;
    Platform::Ref<UIButtonTrigger> btnRestart;
    Platform::Ref<UIButtonTrigger> btnSkip;

    ResizeScreenHandler* resizeScreenHandler = nullptr;
    static void DeclareInjections(Korvane::KorInjectTable<GameOverView>& aTable)
    {
        aTable.Field(&GameOverView::resizeScreenHandler);
    }

    int LevelValue() const { return _levelValue; }
    /// Shows "关卡 {number}".
    void SetLevelValue(int aLevel);

    GameOverView* Show();
    GameOverView* Hide();
    void ShowSkipButton(bool aVisible);
    void ShowRestartButton(bool aVisible);
    void UpdateVisual();

    std::vector<ViewPart> RequiredParts() const;

    void Awake() override;

private:
    void Subscribe(bool aSubscribe);

    bool _isHasHandlers = false;
    Korvane::KorEventHandle _restartHandle = 0;
    Korvane::KorEventHandle _skipHandle = 0;
    PopupScreenAnimation _animation;
    Platform::TweenHandle _tweenSkipAlpha;
    Platform::TweenHandle _tweenRestartAlpha;
    int _levelValue = 0;
};
} // namespace Verdalune
