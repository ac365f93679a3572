/*
 * Plays a message as two chained pairs of tweens on the container. Show fades it in while it
 * rises, the end of the rise calls FadeOut, and the end of that fade clears _isAnimate and raises
 * EventComplete. Counted from Show, the fade-in ends at 0.25 s, the rise at 1.5 s and the whole
 * run at 1.75 s.
 */
#include "game/ui/popup/PopupNotifyView.h"

#include "game/ui/kit/UIWidgetExtension.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiWidget.h"

PLATFORM_DEFINE_TYPE(Verdalune::PopupNotifyView, "PopupNotifyView", PLATFORM_FIELD(description),
                     PLATFORM_FIELD(container))

namespace Verdalune
{
namespace
{
const Platform::Vector3 kRiseFrom{0, -100, 0};
const Platform::Vector3 kRiseTo{0, 0, 0};
const Platform::Vector3 kDriftTo{0, 25, 0};
} // namespace

PopupNotifyView* PopupNotifyView::SetDescription(const std::string& aValue)
{
    if (description != nullptr)
        description->text = aValue;
    return this;
}

PopupNotifyView* PopupNotifyView::Show()
{
    if (_isAnimate || container == nullptr)
        return this;
    _tweenAlpha.Kill();
    _tweenAlpha = UIWidgetExtension::DoAlpha(container, 0, 1, FadeDuration)->SetEase(Platform::Ease::OutSine);
    _tweenPosition.Kill();
    _tweenPosition = UIWidgetExtension::DoPosition(container, kRiseFrom, kRiseTo, RiseDuration)
                         ->OnComplete([this] { FadeOut(); });
    _isAnimate = true;
    return this;
}

void PopupNotifyView::FadeOut()
{
    _tweenPosition.Kill();
    _tweenPosition =
        UIWidgetExtension::DoPosition(container, kDriftTo, FadeDuration)->SetEase(Platform::Ease::InSine);
    _tweenAlpha.Kill();
    _tweenAlpha = UIWidgetExtension::DoAlpha(container, 0, FadeDuration)
                      ->OnComplete(
                          [this]
                          {
                              // Cleared before the event, so a handler that calls Show starts a
                              // new run.
                              _isAnimate = false;
                              EventComplete.Raise();
                          });
}

void PopupNotifyView::OnDestroy()
{
    // The completion callbacks capture this and must not outlive the view.
    _tweenAlpha.Kill();
    _tweenPosition.Kill();
    UIElement::OnDestroy();
}
} // namespace Verdalune
