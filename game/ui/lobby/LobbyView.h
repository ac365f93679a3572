#pragma once

#include "framework/core/KorEvent.h"
#include "framework/inject/InjectAttribute.h"
#include "game/ui/kit/ResizeScreenHandler.h"
#include "game/ui/kit/ScreenViews.h"
#include "game/ui/kit/UIElement.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Platform
{
class UiLabel;
class UiWidget;
} // namespace Platform

namespace Verdalune
{
class UIButtonTrigger;
class UpgradeButton;

/// The lobby: the level number and the settings button at the top, the two upgrade cards at the
/// bottom, sliding in from the edges while the screen fades in.
class LobbyView : public UIElement
{
    PLATFORM_COMPONENT(LobbyView, UIElement)

public:
    using LobbyViewDelegate = Korvane::KorEvent<>;

    LobbyViewDelegate EventSettings;
    LobbyViewDelegate EventUpgradeSize;
    LobbyViewDelegate EventUpgradeSpeed;

    Platform::Ref<Platform::UiWidget> top;
    Platform::Ref<Platform::UiWidget> bottom;
    Platform::Ref<Platform::UiLabel> lblLevel;
    Platform::Ref<UIButtonTrigger> btnSettings;
    Platform::Ref<UpgradeButton> btnUpgradeSize;
    Platform::Ref<UpgradeButton> btnUpgradeSpeed;

    ResizeScreenHandler* resizeScreenHandler = nullptr;
    static void DeclareInjections(Korvane::KorInjectTable<LobbyView>& aTable)
    {
        aTable.Field(&LobbyView::resizeScreenHandler);
    }

    int CurrentLevel() const { return _currentLevel; }
    /// Shows "关卡 {number}".
    void SetCurrentLevel(int aLevel);

    LobbyView* Show();
    LobbyView* Hide();
    void UpdateVisual();

    std::vector<ViewPart> RequiredParts() const;

    void Awake() override;

private:
    void Subscribe(bool aSubscribe);

    int _currentLevel = 0;
    bool _isHasHandlers = false;
    Korvane::KorEventHandle _settingsHandle = 0;
    Korvane::KorEventHandle _sizeHandle = 0;
    Korvane::KorEventHandle _speedHandle = 0;
    Platform::TweenHandle _tweenTop;
    Platform::TweenHandle _tweenBottom;
    Platform::TweenHandle _tweenAlpha;
};
} // namespace Verdalune
