/*
 * Drives the time bar's fill and its slide in and out. SetProgress writes target and displayed
 * value together, while AnimateProgress only moves the target and lets Update close the gap frame
 * by frame. Redraw copies the displayed value to the fill sprite.
 */
#include "game/ui/ingame/LevelProgress.h"

#include "game/ui/kit/UIWidgetExtension.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"

#include <cmath>
#include <string>

PLATFORM_DEFINE_TYPE(Verdalune::LevelProgress, "LevelProgress", PLATFORM_FIELD(container),
                     PLATFORM_FIELD(lblTime), PLATFORM_FIELD(sprFill))

namespace Verdalune
{
using Platform::Ease;
using Platform::Vector3;

namespace
{
constexpr float kSmoothing = 4;
constexpr float kSnap = 0.01f;
const Vector3 kOut{338, -167, 0};
const Vector3 kIn{0, -167, 0};
constexpr float kDuration = 0.25f;
} // namespace

void LevelProgress::SetProgress(float aValue)
{
    _progress = _displayProgress = aValue;
    _isAnimate = false;
    Redraw();
}

void LevelProgress::AnimateProgress(float aValue)
{
    _progress = aValue;
    _isAnimate = true;
}

void LevelProgress::Update()
{
    if (!_isAnimate)
        return;
    // Each frame covers a share of the remaining gap, so the fill slows as it nears the target.
    // From 0 to 1 with frames of 0.05 s the share is 4 * 0.05 = 0.2, giving 0.2, then 0.36.
    _displayProgress += (_progress - _displayProgress) * kSmoothing * Platform::Time::DeltaTime();
    // Shrinking steps would go on long after they can be seen, so the last 0.01 is jumped and the
    // smoothing ends.
    if (std::fabs(_progress - _displayProgress) <= kSnap)
    {
        _isAnimate = false;
        _displayProgress = _progress;
    }
    Redraw();
}

void LevelProgress::SetShowPreviousProgress(bool aShow)
{
    _showPrevProgress = aShow;
    Redraw();
}

void LevelProgress::SetPreviousProgress(float aProgress)
{
    _prevProgress = aProgress;
    Redraw();
}

void LevelProgress::SetSeconds(int aSeconds)
{
    // _seconds starts at -1, so a first 0 is still written. Without a label the number is not
    // stored either, and a label set later gets its text on the next call.
    if (aSeconds == _seconds || lblTime == nullptr)
        return;
    _seconds = aSeconds;
    lblTime->text = std::to_string(aSeconds);
}

void LevelProgress::Redraw()
{
    if (sprFill != nullptr)
        sprFill->fillAmount = _displayProgress;
}

void LevelProgress::Show(bool aVisible)
{
    if (aVisible)
        SetActive(true);
    _tweenPosition.Kill();
    _tweenAlpha.Kill();
    // With nothing to slide or fade, the bar just switches on or off.
    if (container == nullptr)
    {
        if (!aVisible)
            SetActive(false);
        return;
    }
    if (aVisible)
    {
        // DoAlpha gets only an end value here, so the fade's start is set by hand.
        container->alpha = 0;
        _tweenPosition =
            UIWidgetExtension::DoPosition(container, kOut, kIn, kDuration)->SetEase(Ease::OutSine);
        _tweenAlpha = UIWidgetExtension::DoAlpha(container, 1, kDuration)->SetEase(Ease::OutSine);
        return;
    }
    _tweenPosition = UIWidgetExtension::DoPosition(container, kOut, kDuration)->SetEase(Ease::InSine);
    // Deactivation waits for the fade, which takes as long as the slide; doing it at once would
    // hide both.
    _tweenAlpha = UIWidgetExtension::DoAlpha(container, 0, kDuration)
                      ->SetEase(Ease::InSine)
                      ->OnComplete([this] { SetActive(false); });
}
} // namespace Verdalune
