#include "game/ui/debriefing/DebriefingView.h"

#include "framework/inject/KorInject.h"
#include "game/ui/debriefing/RollerEnlarger.h"
#include "game/ui/kit/LevelLabel.h"
#include "game/ui/kit/ScreenEdges.h"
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

PLATFORM_DEFINE_TYPE(Verdalune::DebriefingView, "DebriefingView", PLATFORM_FIELD(top), PLATFORM_FIELD(popup),
                     PLATFORM_FIELD(background), PLATFORM_FIELD(roller), PLATFORM_FIELD(coins),
                     PLATFORM_FIELD(lblReward), PLATFORM_FIELD(lblLevel), PLATFORM_FIELD(btnClaim),
                     PLATFORM_FIELD(btnNoThanks))

namespace Verdalune
{
using Platform::Vector3;

namespace
{
constexpr float kDim = 0.75f;
} // namespace

std::vector<ViewPart> DebriefingView::RequiredParts() const
{
    return {{"top", top.Get()},           {"popup", popup.Get()},       {"background", background.Get()},
            {"roller", roller.Get()},     {"coins", coins.Get()},       {"lblReward", lblReward.Get()},
            {"lblLevel", lblLevel.Get()}, {"btnClaim", btnClaim.Get()}, {"btnNoThanks", btnNoThanks.Get()}};
}

void DebriefingView::Awake()
{
    UIElement::Awake();
    if (Korvane::KorInject::Injector() != nullptr)
        Korvane::KorInject::InjectMono(this);
    if (resizeScreenHandler != nullptr)
        resizeScreenHandler->OnResizeEvent(WhileAlive(std::function<void(Platform::Vector2, float)>(
            [this](Platform::Vector2, float) { UpdateVisual(); })));
    UpdateVisual();
}

void DebriefingView::UpdateVisual()
{
    ScreenEdges::PlaceTop(Widget(), top);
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
    if (shown == _shownReward || lblReward == nullptr)
        return;
    _shownReward = shown;
    lblReward->text = std::to_string(shown);
}

void DebriefingView::SetLevelValue(int aLevel)
{
    _levelValue = aLevel;
    if (lblLevel != nullptr)
        lblLevel->text = LevelLabelText(aLevel);
}

void DebriefingView::Subscribe(bool aSubscribe)
{
    if (aSubscribe == _isHasHandlers || btnClaim == nullptr || btnNoThanks == nullptr)
        return;
    _isHasHandlers = aSubscribe;
    if (!aSubscribe)
    {
        btnClaim->EventClick.Remove(_claimHandle);
        btnNoThanks->EventClick.Remove(_noThanksHandle);
        return;
    }
    _claimHandle = btnClaim->EventClick.Add([this] { EventClaim.Raise(); });
    _noThanksHandle = btnNoThanks->EventClick.Add([this] { EventNoThanks.Raise(); });
}

DebriefingView* DebriefingView::Show()
{
    Subscribe(true);
    SetActive(true);
    _tweenClaim.Kill();
    btnClaim->SetAlpha(1);
    btnClaim->SetActive(true);
    _animation.Show(Widget(), background, popup, top, kDim);
    return this;
}

DebriefingView* DebriefingView::Hide()
{
    Subscribe(false);
    _animation.Hide(Widget(), background, popup, top, [this] { SetActive(false); });
    return this;
}

void DebriefingView::ShowClaimButton(bool aVisible)
{
    PopupScreenAnimation::FadeButton(btnClaim, _tweenClaim, aVisible);
}

void DebriefingView::ShowNoThanksButton(bool aVisible)
{
    PopupScreenAnimation::FadeButton(btnNoThanks, _tweenNoThanks, aVisible);
}

Vector3 DebriefingView::GetCoinsIconPosition() const
{
    return TransformExtension::PositionIn(coins->GetTransform(), GetTransform());
}
} // namespace Verdalune
