/*
 * Plays the opening and closing of the leaderboard popup and picks flag sprite names from a
 * configured list. Show and Hide run two stages of 0.25 s each in opposite order, background then
 * panel and panel then background. Clicks on the Next button are passed on as EventNext between
 * Show and Hide. Each animation has its own handle, killed before a new tween replaces it. Show
 * hides the Next button, so ShowNextButton(true) has to come after it.
 */
#include "game/ui/leadboard/LeadboardView.h"

#include "framework/utils/KorRandom.h"
#include "game/ui/kit/UIButtonTrigger.h"
#include "game/ui/kit/UIWidgetExtension.h"
#include "game/ui/leadboard/LeadboardList.h"
#include "platform/app/SystemLanguage.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"

PLATFORM_DEFINE_TYPE(Verdalune::LeadboardView, "LeadboardView", PLATFORM_FIELD(center), PLATFORM_FIELD(fade),
                     PLATFORM_FIELD(popup), PLATFORM_FIELD(list), PLATFORM_FIELD(availableFlags),
                     PLATFORM_FIELD(btnNext))

namespace Verdalune
{
namespace
{
constexpr float kFade = 0.25f;
constexpr float kFadeAlpha = 0.75f;
constexpr float kPopupScale = 0.5f;
} // namespace

// The flag keeps the handler added at most once: a repeated Show doesn't raise EventNext twice per
// click, and a Hide without a Show removes nothing.
void LeadboardView::Subscribe(bool aSubscribe)
{
    if (btnNext == nullptr || aSubscribe == _isHasHandlers)
        return;
    _isHasHandlers = aSubscribe;
    if (aSubscribe)
        _nextHandle = btnNext->EventClick.Add([this] { EventNext.Raise(); });
    else
        btnNext->EventClick.Remove(_nextHandle);
}

LeadboardView* LeadboardView::Show()
{
    Subscribe(true);
    SetActive(true);
    if (btnNext != nullptr)
    {
        _tweenNext.Kill();
        btnNext->SetAlpha(0);
        btnNext->SetActive(false);
    }
    _tweenFade.Kill();
    if (fade != nullptr)
        _tweenFade = UISpriteExtension::DoAlpha(fade, 0, kFadeAlpha, kFade)->SetEase(Platform::Ease::OutSine);
    _tweenPopupAlpha.Kill();
    _tweenPopupScale.Kill();
    if (popup != nullptr)
    {
        // Set at once because the tween below waits kFade before starting; until then the panel
        // would stay at its former alpha.
        popup->alpha = 0;
        _tweenPopupAlpha =
            UIWidgetExtension::DoAlpha(popup, 0, 1, kFade)->SetDelay(kFade)->SetEase(Platform::Ease::OutSine);
        // Runs alongside the alpha tween, from 0.25 s to 0.5 s after Show. OutBack overshoots full
        // size a little before settling on it.
        _tweenPopupScale =
            UIWidgetExtension::DoScale(popup, Platform::Vector3(kPopupScale), Platform::Vector3(1), kFade)
                ->SetDelay(kFade)
                ->SetEase(Platform::Ease::OutBack);
    }
    return this;
}

LeadboardView* LeadboardView::Hide()
{
    Subscribe(false);
    _tweenFade.Kill();
    // Once faded the view goes inactive: its dimming layer and list would otherwise still take
    // every touch meant for the screen that follows.
    if (fade != nullptr)
        _tweenFade = UISpriteExtension::DoAlpha(fade, 0, kFade)
                         ->SetDelay(kFade)
                         ->SetEase(Platform::Ease::InSine)
                         ->OnComplete([this] { SetActive(false); });
    else
        SetActive(false);
    _tweenPopupAlpha.Kill();
    _tweenPopupScale.Kill();
    if (popup != nullptr)
    {
        // The panel starts at once while the background waits kFade, so the panel is gone at 0.25
        // s and the whole closing takes 0.5 s.
        _tweenPopupAlpha = UIWidgetExtension::DoAlpha(popup, 0, kFade)->SetEase(Platform::Ease::OutSine);
        _tweenPopupScale = UIWidgetExtension::DoScale(popup, Platform::Vector3(kPopupScale), kFade)
                               ->SetEase(Platform::Ease::InSine);
    }
    return this;
}

LeadboardView* LeadboardView::ShowNextButton(bool aVisible)
{
    if (btnNext == nullptr)
        return this;
    _tweenNext.Kill();
    if (aVisible)
    {
        btnNext->SetActive(true);
        // The fade starts from 0 even when the button is already visible, so a repeated call
        // replays it.
        _tweenNext =
            UIButtonTriggerExtension::DoAlpha(btnNext, 0, 1, kFade)->SetEase(Platform::Ease::OutSine);
        return this;
    }
    UIButtonTrigger* button = btnNext;
    // The button goes inactive only when the fade ends; doing it earlier would make it vanish
    // without fading.
    _tweenNext = UIButtonTriggerExtension::DoAlpha(btnNext, 0, kFade)
                     ->SetEase(Platform::Ease::InSine)
                     ->OnComplete([button] { button->SetActive(false); });
    return this;
}

std::string LeadboardView::GetRandomFlag() const
{
    // With no flags the upper bound below would be -1.
    if (availableFlags.empty())
        return {};
    const int index = Korvane::KorRandom::Range(0, static_cast<int>(availableFlags.size()) - 1);
    return availableFlags[static_cast<std::size_t>(index)].spriteName;
}

std::string LeadboardView::GetLocationFlag() const
{
    return GetFlagOf(Platform::SystemLanguage::Current());
}

std::string LeadboardView::GetFlagOf(const std::string& aSystemLanguage) const
{
    const LanguageFlag language = LanguageFlagOf(aSystemLanguage);
    // The first match wins when several items share a language, so the order of availableFlags
    // matters, as it does for the fallback to its first item.
    for (const FlagItem& item : availableFlags)
        if (item.language == language)
            return item.spriteName;
    return availableFlags.empty() ? std::string() : availableFlags.front().spriteName;
}

void LeadboardView::OnDestroy()
{
    // The click handler and the completion callback of the fade capture this, so both are dropped
    // before the base class finishes the teardown.
    Subscribe(false);
    _tweenFade.Kill();
    _tweenPopupAlpha.Kill();
    _tweenPopupScale.Kill();
    _tweenNext.Kill();
    UIElement::OnDestroy();
}
} // namespace Verdalune
