/*
 * Counts the reward label of the level-complete screen towards a target. SetRewardValue stores the
 * target and wakes the count, Update moves the displayed number closer on each call, and
 * RedrawReward writes the label once the rounded number has changed. Opening and closing are
 * passed on to the popup base class, while GetCoinsIconPosition gives the controller a start point
 * for the coins.
 */
#include "game/ui/debriefing/DebriefingView.h"

#include "game/ui/debriefing/RollerEnlarger.h"
#include "game/ui/kit/TransformExtension.h"
#include "game/ui/kit/UIButtonTrigger.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"

#include <algorithm>
#include <cmath>
#include <string>

PLATFORM_DEFINE_TYPE(Verdalune::DebriefingView, "DebriefingView", PLATFORM_FIELD(roller),
                     PLATFORM_FIELD(coins), PLATFORM_FIELD(lblReward), PLATFORM_FIELD(btnClaim),
                     PLATFORM_FIELD(btnNoThanks))

namespace Verdalune
{
using Platform::Vector3;

std::vector<ViewPart> DebriefingView::RequiredParts() const
{
    return {{"top", top.Get()},           {"popup", popup.Get()},       {"background", background.Get()},
            {"roller", roller.Get()},     {"coins", coins.Get()},       {"lblReward", lblReward.Get()},
            {"lblLevel", lblLevel.Get()}, {"btnClaim", btnClaim.Get()}, {"btnNoThanks", btnNoThanks.Get()}};
}

int DebriefingView::RewardValue() const
{
    return static_cast<int>(std::nearbyint(_rewardValue));
}

void DebriefingView::SetRewardValue(int aValue)
{
    _rewardValue = static_cast<float>(std::max(aValue, 0));
    _isAnimate = true;
}

void DebriefingView::Update()
{
    if (!_isAnimate)
        return;
    // Counted on the fixed step, as the game always did, not on the frame's time.
    _displayRewardValue += (_rewardValue - _displayRewardValue) * 4 * Platform::Time::FixedDeltaTime();
    // Each step covers a share of what is left, so the count slows down and would not land by
    // itself. With a fixed step of 0.02 s the share is 0.08: from 0 towards 50 it goes to 4, then
    // 7.68. Within 0.1 it snaps to the target and stops.
    if (std::fabs(_rewardValue - _displayRewardValue) <= 0.1f)
    {
        _isAnimate = false;
        _displayRewardValue = _rewardValue;
    }
    RedrawReward();
}

void DebriefingView::RedrawReward()
{
    const int shown = static_cast<int>(std::nearbyint(_displayRewardValue));
    // _shownReward starts at -1, which a target clamped to 0 or more cannot round to, so a first 0
    // still gets written.
    if (shown == _shownReward || lblReward == nullptr)
        return;
    _shownReward = shown;
    lblReward->text = std::to_string(shown);
}

DebriefingView* DebriefingView::Show()
{
    ShowPopup();
    return this;
}

DebriefingView* DebriefingView::Hide()
{
    HidePopup();
    return this;
}

Vector3 DebriefingView::GetCoinsIconPosition() const
{
    return TransformExtension::PositionIn(coins->GetTransform(), GetTransform());
}
} // namespace Verdalune
