#pragma once

#include "game/ui/kit/UIElement.h"
#include "platform/scene/Ref.h"

namespace Platform
{
class UiLabel;
class UiSprite;
class UiWidget;
} // namespace Platform

namespace Verdalune
{
/// The HUD's time bar: a fill for the share of the level's time left and the seconds beside it.
/// The fill can be set at once or be smoothed towards a target. The previous attempt's progress
/// is kept here for the level logic; the bar shows time, so it draws no marker for it.
class LevelProgress : public UIElement
{
    PLATFORM_COMPONENT(LevelProgress, UIElement)

public:
    Platform::Ref<Platform::UiWidget> container;
    Platform::Ref<Platform::UiLabel> lblTime;
    Platform::Ref<Platform::UiSprite> sprFill;

    float Progress() const { return _progress; }
    /// The fill at once.
    void SetProgress(float aValue);
    /// Smooths the fill towards aValue.
    void AnimateProgress(float aValue);
    float DisplayProgress() const { return _displayProgress; }
    bool ShowPreviousProgress() const { return _showPrevProgress; }
    void SetShowPreviousProgress(bool aShow);
    float PreviousProgress() const { return _prevProgress; }
    void SetPreviousProgress(float aProgress);
    /// Whole seconds on the label (the text changes only with the number).
    void SetSeconds(int aSeconds);
    /// true: slides in from the right and fades in; false: out, then inactive.
    void Show(bool aVisible);

    void Update() override;

private:
    void Redraw();

    float _progress = 0;
    float _displayProgress = 0;
    bool _isAnimate = false;
    bool _showPrevProgress = false;
    float _prevProgress = 0;
    int _seconds = -1;
    Platform::TweenHandle _tweenPosition;
    Platform::TweenHandle _tweenAlpha;
};
} // namespace Verdalune
