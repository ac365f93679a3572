#pragma once

#include "framework/core/KorEvent.h"
#include "game/ui/kit/UIElement.h"
#include "game/ui/leadboard/LanguageFlag.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace Platform
{
class UiSprite;
class UiWidget;
} // namespace Platform

namespace Verdalune
{
class LeadboardList;
class UIButtonTrigger;

/// The leaderboard popup: a dimmed background, the panel with the list and the Next button.
class LeadboardView : public UIElement
{
    PLATFORM_COMPONENT(LeadboardView, UIElement)

    using LeadboardViewDelegate = Korvane::KorEvent<>;

    LeadboardViewDelegate EventNext;

    Platform::Ref<Platform::UiWidget> center;
    Platform::Ref<Platform::UiSprite> fade;
    Platform::Ref<Platform::UiWidget> popup;
    Platform::Ref<LeadboardList> list;
    std::vector<FlagItem> availableFlags;
    Platform::Ref<UIButtonTrigger> btnNext;

    /// Fades the background in, then pops the panel; the Next button starts hidden.
    LeadboardView* Show();
    /// Fades the panel out, then the background, and deactivates the view.
    LeadboardView* Hide();
    LeadboardView* ShowNextButton(bool aVisible);
    /// A random flag of availableFlags, "" when there are none.
    std::string GetRandomFlag() const;
    /// The flag of the device's language (English for any other); the first flag when none has
    /// that language, "" when there are none.
    std::string GetLocationFlag() const;
    /// The same for a given system language name.
    std::string GetFlagOf(const std::string& aSystemLanguage) const;

    void OnDestroy() override;

private:
    void Subscribe(bool aSubscribe);

    bool _isHasHandlers = false;
    Korvane::KorEventHandle _nextHandle = 0;
    Platform::TweenHandle _tweenFade;
    Platform::TweenHandle _tweenPopupAlpha;
    Platform::TweenHandle _tweenPopupScale;
    Platform::TweenHandle _tweenNext;
};
} // namespace Verdalune
