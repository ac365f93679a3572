#pragma once

#include "framework/core/KorEvent.h"
#include "game/ui/kit/ScreenViews.h"
#include "game/ui/kit/TwoButtonPopupView.h"
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Platform
{
class UiLabel;
class UiSprite;
} // namespace Platform

namespace Verdalune
{
class RollerEnlarger;
class UIButtonTrigger;

/// The level-complete screen: a dimmed background, the level number at the top and a popup with
/// the reward, its coin icon, the roller and the claim button. The reward label counts towards
/// the value it is given.
class DebriefingView : public TwoButtonPopupView
{
    PLATFORM_COMPONENT(DebriefingView, TwoButtonPopupView)

public:
    using DebriefingViewDelegate = Korvane::KorEvent<>;

    DebriefingViewDelegate EventClaim;
    DebriefingViewDelegate EventNoThanks;

    Platform::Ref<RollerEnlarger> roller;
    Platform::Ref<Platform::UiSprite> coins;
    Platform::Ref<Platform::UiLabel> lblReward;
    Platform::Ref<UIButtonTrigger> btnClaim;
    Platform::Ref<UIButtonTrigger> btnNoThanks;

    DebriefingView() : TwoButtonPopupView(0.75f) {}

    /// The target, rounded (halves to even); writing counts towards max(aValue, 0).
    int RewardValue() const;
    void SetRewardValue(int aValue);

    DebriefingView* Show();
    DebriefingView* Hide();
    void ShowClaimButton(bool aVisible) { FadeMainButton(aVisible); }
    void ShowNoThanksButton(bool aVisible) { FadeSecondButton(aVisible); }
    /// The coin icon in UI-root units (where the reward's coins fly from).
    Platform::Vector3 GetCoinsIconPosition() const;

    std::vector<ViewPart> RequiredParts() const;

    void Update() override;

protected:
    UIButtonTrigger* MainButton() const override { return btnClaim.Get(); }
    UIButtonTrigger* SecondButton() const override { return btnNoThanks.Get(); }
    Korvane::KorEvent<>& MainEvent() override { return EventClaim; }
    Korvane::KorEvent<>& SecondEvent() override { return EventNoThanks; }

private:
    void RedrawReward();

    float _rewardValue = 0;
    float _displayRewardValue = 0;
    int _shownReward = -1;
    bool _isAnimate = false;
};
} // namespace Verdalune
