/*
 * Lays out the rating dialog, turns clicks into EventRate and EventMaybeLater, and plays its
 * animations. Awake clones the star row once; Show and Hide attach and detach the click handlers
 * around the entrance animation, and a click on the rate button raises the number of stars
 * selected at that moment. The stars themselves hold the rating, so Reset has to run before Show
 * if the last choice should not reappear.
 */
#include "game/ui/rateus/RateUsView.h"

#include "framework/inject/KorInject.h"
#include "game/ui/kit/UIButtonTrigger.h"
#include "game/ui/kit/UIWidgetExtension.h"
#include "game/ui/rateus/StarButton.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"

PLATFORM_DEFINE_TYPE(Verdalune::RateUsView, "RateUsView", PLATFORM_FIELD(top), PLATFORM_FIELD(popup),
                     PLATFORM_FIELD(background), PLATFORM_FIELD(lblTitle), PLATFORM_FIELD(lblDesc),
                     PLATFORM_FIELD(btnRate), PLATFORM_FIELD(btnMaybeLater),
                     PLATFORM_FIELD(starButtonTemplate), PLATFORM_FIELD(container), PLATFORM_FIELD(interval),
                     PLATFORM_FIELD(sprSmile), PLATFORM_FIELD(ratingSmiles))

namespace Verdalune
{
namespace
{
constexpr float kFade = 0.25f;
constexpr float kSmileRiseDelay = 0.25f;
constexpr float kSmileRiseDuration = 1.5f;
const Platform::Vector3 kSmileFrom{0, 90, 0};
const Platform::Vector3 kSmileTo{0, 500, 0};
} // namespace

void RateUsView::Awake()
{
    UIElement::Awake();
    if (Korvane::KorInject::Injector() != nullptr)
        Korvane::KorInject::InjectMono(this);
    _entrance.Bind(Widget(), background, popup, top);
    LayoutNowAndOnResize(resizeScreenHandler, [this] { _entrance.Layout(); });
    // Without a template or container there are no stars, so the rate button raises 0.
    if (starButtonTemplate == nullptr || container == nullptr)
        return;
    for (int i = 0; i < StarCount; ++i)
    {
        Platform::SceneObject* object =
            Platform::World::Current().Instantiate(*starButtonTemplate, &container->Object());
        object->SetActive(true);
        // Index 2 lands on 0: with an interval of 100 the indexes 0 to 4 sit at -200, -100, 0, 100
        // and 200, so a row of five is centred.
        object->GetTransform().SetLocalPosition({-2 * interval + static_cast<float>(i) * interval, 0, 0});
        if (StarButton* star = object->GetComponent<StarButton>())
        {
            star->SetIndex(i);
            _stars.push_back(star);
        }
    }
}

void RateUsView::OnDestroy()
{
    // Click handlers and tween callbacks refer to this view, so they go before the base class
    // cleans up.
    Subscribe(false);
    _entrance.Kill();
    for (Platform::TweenHandle* tween :
         {&_tweenMaybeLater, &_tweenSmilePosition, &_tweenSmileScale, &_tweenSmileAlpha})
        tween->Kill();
    UIElement::OnDestroy();
}

void RateUsView::Subscribe(bool aSubscribe)
{
    if (aSubscribe == _isHasHandlers)
        return;
    _isHasHandlers = aSubscribe;
    if (!aSubscribe)
    {
        // Handles are taken back in the order they were added: rate, maybe later, stars. The null
        // checks must match those below, so that with no rate button _handles[0] belongs to maybe
        // later. The buttons and _stars must therefore not change while subscribed.
        std::size_t k = 0;
        if (btnRate != nullptr)
            btnRate->EventClick.Remove(_handles[k++]);
        if (btnMaybeLater != nullptr)
            btnMaybeLater->EventClick.Remove(_handles[k++]);
        for (StarButton* star : _stars)
            star->EventClick.Remove(_handles[k++]);
        _handles.clear();
        return;
    }
    if (btnRate != nullptr)
        _handles.push_back(btnRate->EventClick.Add([this] { EventRate.Raise(GetStarsAmount()); }));
    if (btnMaybeLater != nullptr)
        _handles.push_back(btnMaybeLater->EventClick.Add([this] { EventMaybeLater.Raise(); }));
    for (StarButton* star : _stars)
        _handles.push_back(star->EventClick.Add([this](int aIndex) { StarClickHandler(aIndex); }));
}

void RateUsView::StarClickHandler(int aIndex)
{
    // A tap on index 2 passes true to stars 0, 1 and 2 and false to the rest, so a later tap
    // further left lowers the rating.
    for (StarButton* star : _stars)
        star->SetActivity(star->Index() <= aIndex);
}

int RateUsView::GetStarsAmount() const
{
    int count = 0;
    for (const StarButton* star : _stars)
        count += star->IsSelected() ? 1 : 0;
    return count;
}

void RateUsView::Reset()
{
    for (StarButton* star : _stars)
        star->SetActivity(false);
}

RateUsView* RateUsView::Show()
{
    Subscribe(true);
    SetActive(true);
    if (btnRate != nullptr)
    {
        btnRate->SetAlpha(1);
        btnRate->SetActive(true);
    }
    // Hides the picture that a previous rating may have left active.
    if (sprSmile != nullptr)
        sprSmile->Object().SetActive(false);
    _entrance.Show();
    return this;
}

RateUsView* RateUsView::Hide()
{
    // Clicks stop at once, while the object stays active until the closing animation ends.
    Subscribe(false);
    _entrance.Hide([this] { SetActive(false); });
    return this;
}

void RateUsView::ShowMaybeLaterButton(bool aVisible)
{
    if (btnMaybeLater == nullptr)
        return;
    // A fade in the other direction may still be running and would write the same alpha.
    _tweenMaybeLater.Kill();
    if (aVisible)
    {
        btnMaybeLater->SetActive(true);
        _tweenMaybeLater =
            UIButtonTriggerExtension::DoAlpha(btnMaybeLater, 0, 1, kFade)->SetEase(Platform::Ease::OutSine);
        return;
    }
    UIButtonTrigger* button = btnMaybeLater;
    _tweenMaybeLater = UIButtonTriggerExtension::DoAlpha(btnMaybeLater, 0, kFade)
                           ->SetEase(Platform::Ease::InSine)
                           ->OnComplete([button] { button->SetActive(false); });
}

void RateUsView::SpawnSmile(int aRating)
{
    // The rating is the index itself: 3 stars show ratingSmiles[3], so five stars need a list of
    // at least six entries. A rating outside the list leaves the picture as it was.
    if (sprSmile == nullptr || aRating < 0 || aRating >= static_cast<int>(ratingSmiles.size()))
        return;
    sprSmile->spriteName = ratingSmiles[static_cast<std::size_t>(aRating)];
    sprSmile->Object().SetActive(true);
    Platform::UiSprite* smile = sprSmile;
    for (Platform::TweenHandle* tween : {&_tweenSmilePosition, &_tweenSmileScale, &_tweenSmileAlpha})
        tween->Kill();
    // Placed by hand because the rise waits 0.25 s while the fade-in starts at once. The rise then
    // ends at 1.75 s and the last fade at 2 s.
    smile->Object().GetTransform().SetLocalPosition(kSmileFrom);
    _tweenSmileAlpha = UISpriteExtension::DoAlpha(smile, 0, 1, kFade)->SetEase(Platform::Ease::OutBack);
    _tweenSmileScale = UISpriteExtension::DoScale(smile, Platform::Vector3(0), Platform::Vector3(1), kFade)
                           ->SetEase(Platform::Ease::OutBack);
    _tweenSmilePosition =
        UISpriteExtension::DoPosition(smile, kSmileFrom, kSmileTo, kSmileRiseDuration)
            ->SetDelay(kSmileRiseDelay)
            ->SetEase(Platform::Ease::InSine)
            ->OnComplete(
                [this, smile]
                {
                    _tweenSmileAlpha.Kill();
                    _tweenSmileAlpha =
                        UISpriteExtension::DoAlpha(smile, 0, kFade)->SetEase(Platform::Ease::InSine);
                });
}
} // namespace Verdalune
