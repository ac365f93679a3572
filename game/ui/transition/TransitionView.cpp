#include "game/ui/transition/TransitionView.h"

#include "game/ui/kit/PreloaderView.h"
#include "game/ui/kit/UIWidgetExtension.h"
#include "platform/tween/Tweens.h"

PLATFORM_DEFINE_TYPE(Verdalune::TransitionView, "TransitionView", PLATFORM_FIELD(preloader))

namespace Verdalune
{
namespace
{
void RunOnce(std::function<void()>& aCallback)
{
    if (!aCallback)
        return;
    std::function<void()> callback = std::move(aCallback);
    aCallback = nullptr;
    callback();
}
} // namespace

TransitionView* TransitionView::Show(float aDelay)
{
    SetActive(true);
    _tweenAlpha.Kill();
    SetAlpha(0);
    if (Platform::UiWidget* widget = Widget())
        _tweenAlpha = UIWidgetExtension::DoAlpha(widget, 1, FadeDuration)
                          ->SetDelay(aDelay)
                          ->SetEase(Platform::Ease::OutCubic)
                          ->OnComplete([this] { FinishShow(); });
    else
        FinishShow();
    return this;
}

TransitionView* TransitionView::Hide()
{
    _tweenAlpha.Kill();
    if (Platform::UiWidget* widget = Widget())
        _tweenAlpha = UIWidgetExtension::DoAlpha(widget, 0, FadeDuration)
                          ->SetEase(Platform::Ease::OutCubic)
                          ->OnComplete([this] { FinishHide(); });
    else
        FinishHide();
    return this;
}

void TransitionView::FinishShow()
{
    EventShowComplete.Raise();
    RunOnce(_showFinishCallback);
}

void TransitionView::FinishHide()
{
    SetActive(false);
    EventHideComplete.Raise();
    RunOnce(_hideFinishCallback);
}

TransitionView* TransitionView::OnShowComplete(CallbackDelegate aCallback)
{
    _showFinishCallback = std::move(aCallback);
    return this;
}

TransitionView* TransitionView::OnHideComplete(CallbackDelegate aCallback)
{
    _hideFinishCallback = std::move(aCallback);
    return this;
}
} // namespace Verdalune
