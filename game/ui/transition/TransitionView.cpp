/*
 * Fades the curtain and shows a message on it. Show and Hide share one tween handle, so starting
 * either kills the other's fade; the tween's end leads to FinishShow or FinishHide, which raise
 * the event and run the stored callback. Without a widget there is nothing to fade and the finish
 * step runs inside the call, ignoring the delay, so callbacks must be set beforehand.
 */
#include "game/ui/transition/TransitionView.h"

#include "game/ui/kit/PreloaderView.h"
#include "game/ui/kit/UIWidgetExtension.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiLabel.h"

#include <sstream>

PLATFORM_DEFINE_TYPE(Verdalune::TransitionView, "TransitionView", PLATFORM_FIELD(preloader),
                     PLATFORM_FIELD(message))

namespace Verdalune
{
namespace
{
// Empties the slot before the call, so a callback may store a successor in the same slot without
// having it wiped afterwards.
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
    // The old fade must stop before alpha is set, or it could go on writing its own values.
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
    // State is settled before anyone is told: a listener or callback that calls Show again would
    // otherwise have its curtain switched off here.
    SetActive(false);
    ClearMessage();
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

TransitionView* TransitionView::ShowMessage(const std::string& aText)
{
    if (message == nullptr)
        return this;
    // Lines short enough that the label's font size stays readable on a phone.
    constexpr std::size_t kLineWidth = 34;
    message->text = Wrap(aText, kLineWidth);
    message->Object().SetActive(true);
    if (preloader != nullptr && preloader->Active())
    {
        preloader->Hide(false);
        // Set but never cleared here, so a second message in a row still remembers that the
        // preloader has to come back.
        _preloaderHidden = true;
    }
    return this;
}

TransitionView* TransitionView::ClearMessage()
{
    if (message == nullptr || !message->Object().ActiveSelf())
        return this;
    message->text.clear();
    message->Object().SetActive(false);
    if (_preloaderHidden && preloader != nullptr)
        preloader->Show(false);
    _preloaderHidden = false;
    return this;
}

// Greedy word wrap. With width 10, "level could not load" gives "level", "could not", "load":
// adding "could" would need 5 + 1 + 5 = 11. Runs of spaces shrink to one, and lengths count bytes,
// so a multi-byte character uses up more than one.
std::string TransitionView::Wrap(const std::string& aText, std::size_t aWidth)
{
    std::string wrapped;
    std::istringstream paragraphs(aText);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph))
    {
        // Blank lines between paragraphs survive, but leading ones vanish because the output is
        // still empty.
        if (!wrapped.empty())
            wrapped += '\n';
        std::istringstream words(paragraph);
        std::string word;
        std::size_t lineLength = 0;
        while (words >> word)
        {
            // The test for a non-empty line lets a word longer than aWidth stand whole on its own
            // line, with no empty line before it.
            if (lineLength > 0 && lineLength + 1 + word.size() > aWidth)
            {
                wrapped += '\n';
                lineLength = 0;
            }
            else if (lineLength > 0)
            {
                wrapped += ' ';
                ++lineLength;
            }
            wrapped += word;
            lineLength += word.size();
        }
    }
    return wrapped;
}
} // namespace Verdalune
