#pragma once

#include "framework/core/KorEvent.h"
#include "framework/inject/InjectAttribute.h"
#include "game/ui/dialog/DialogEntrance.h"
#include "game/ui/kit/ResizeScreenHandler.h"
#include "game/ui/kit/UIElement.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace Platform
{
class UiLabel;
class UiSprite;
class UiWidget;
} // namespace Platform

namespace Verdalune
{
class StarButton;
class UIButtonTrigger;

/// The rate-us popup: five stars (tapping one selects it and every star before it), the rate
/// button, a maybe-later button, and a rating picture that floats up after a rating.
class RateUsView : public UIElement
{
    PLATFORM_COMPONENT(RateUsView, UIElement)

    using RateDelegate = Korvane::KorEvent<int>;
    using RateUsViewDelegate = Korvane::KorEvent<>;

    static constexpr int StarCount = 5;

    /// Raised by the rate button with the number of selected stars.
    RateDelegate EventRate;
    RateUsViewDelegate EventMaybeLater;

    Platform::Ref<Platform::UiWidget> top;
    Platform::Ref<Platform::UiWidget> popup;
    Platform::Ref<Platform::UiSprite> background;
    Platform::Ref<Platform::UiLabel> lblTitle;
    Platform::Ref<Platform::UiLabel> lblDesc;
    Platform::Ref<UIButtonTrigger> btnRate;
    Platform::Ref<UIButtonTrigger> btnMaybeLater;
    Platform::Ref<Platform::SceneObject> starButtonTemplate;
    Platform::Ref<Platform::UiWidget> container;
    /// Distance between the stars.
    float interval = 86;
    Platform::Ref<Platform::UiSprite> sprSmile;
    /// Rating pictures by star count (entries 1 to 5 are shown).
    std::vector<std::string> ratingSmiles;

    ResizeScreenHandler* resizeScreenHandler = nullptr;
    static void DeclareInjections(Korvane::KorInjectTable<RateUsView>& aTable)
    {
        aTable.Field(&RateUsView::resizeScreenHandler);
    }

    RateUsView* Show();
    /// Closes the popup and deactivates the view when the title bar has left.
    RateUsView* Hide();
    void ShowMaybeLaterButton(bool aVisible);
    /// Shows ratingSmiles[aRating] popping in and floating up; nothing for a rating without one.
    void SpawnSmile(int aRating);
    /// Deselects every star.
    void Reset();
    int GetStarsAmount() const;
    const std::vector<Platform::Ref<StarButton>>& Stars() const { return _stars; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Subscribe(bool aSubscribe);
    void StarClickHandler(int aIndex);

    DialogEntrance _entrance;
    std::vector<Platform::Ref<StarButton>> _stars;
    bool _isHasHandlers = false;
    std::vector<Korvane::KorEventHandle> _handles;
    Platform::TweenHandle _tweenMaybeLater;
    Platform::TweenHandle _tweenSmilePosition;
    Platform::TweenHandle _tweenSmileScale;
    Platform::TweenHandle _tweenSmileAlpha;
};
} // namespace Verdalune
