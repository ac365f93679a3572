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
class RollerEnlarger;
class UIButtonTrigger;

/// The level-complete screen: a dimmed background, the level number at the top and a popup with
/// the reward, its coin icon, the roller and the claim button. The reward label counts towards
/// the value it is given.
class DebriefingView : public UIElement
{
    PLATFORM_COMPONENT(DebriefingView, UIElement)

public:
    using DebriefingViewDelegate = Korvane::KorEvent<>;

    DebriefingViewDelegate EventClaim;
    DebriefingViewDelegate EventNoThanks;

    Platform::Ref<Platform::UiWidget> top;
    Platform::Ref<Platform::UiWidget> popup;
    Platform::Ref<Platform::UiSprite> background;
    Platform::Ref<RollerEnlarger> roller;
    Platform::Ref<Platform::UiSprite> coins;
    Platform::Ref<Platform::UiLabel> lblReward;
    Platform::Ref<Platform::UiLabel> lblLevel;
    Platform::Ref<UIButtonTrigger> btnClaim;
    Platform::Ref<UIButtonTrigger> btnNoThanks;

    ResizeScreenHandler* resizeScreenHandler = nullptr;
    static void DeclareInjections(Korvane::KorInjectTable<DebriefingView>& aTable)
    {
        aTable.Field(&DebriefingView::resizeScreenHandler);
    }

    /// The target, rounded (halves to even); writing counts towards max(aValue, 0).
    int RewardValue() const;
    void SetRewardValue(int aValue);
    int LevelValue() const { return _levelValue; }
    /// Shows "关卡 {number}".
    void SetLevelValue(int aLevel);

    DebriefingView* Show();
    DebriefingView* Hide();
    void ShowClaimButton(bool aVisible);
    void ShowNoThanksButton(bool aVisible);
    /// The coin icon in UI-root units (where the reward's coins fly from).
    Platform::Vector3 GetCoinsIconPosition() const;
    void UpdateVisual();

    std::vector<ViewPart> RequiredParts() const;

    void Awake() override;
    void Update() override;

private:
    void Subscribe(bool aSubscribe);
    void RedrawReward();

    bool _isHasHandlers = false;
    Korvane::KorEventHandle _claimHandle = 0;
    Korvane::KorEventHandle _noThanksHandle = 0;
    PopupScreenAnimation _animation;
    Platform::TweenHandle _tweenNoThanks;
    Platform::TweenHandle _tweenClaim;
    float _rewardValue = 0;
    float _displayRewardValue = 0;
    int _shownReward = -1;
    bool _isAnimate = false;
    int _levelValue = 0;
};
} // namespace Verdalune
