/*
 * Draws a loading indicator as a ring of dots with a light running round it. Start builds the ring
 * once, and Update then fades each dot by its own remaining time and relights one dot at a fixed
 * interval. Show and Hide switch the whole object, with or without a fade of its widget.
 */
#include "game/ui/kit/PreloaderView.h"

#include "game/ui/kit/UIWidgetExtension.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiSprite.h"

#include <algorithm>
#include <cmath>

PLATFORM_DEFINE_TYPE(Verdalune::PreloaderView, "PreloaderView", PLATFORM_FIELD(dotTemplate),
                     PLATFORM_FIELD(radius), PLATFORM_FIELD(count).Range(0, 256), PLATFORM_FIELD(fadeTime),
                     PLATFORM_FIELD(fadeSpeed))

namespace Verdalune
{
void PreloaderView::Show(bool aAnimate)
{
    Object().SetActive(true);
    if (!aAnimate)
    {
        SetAlpha(1);
        return;
    }
    _tweenAlpha.Kill();
    if (Platform::UiWidget* widget = Widget())
        _tweenAlpha = UIWidgetExtension::DoAlpha(widget, 0, 1, 0.25f)->SetEase(Platform::Ease::OutSine);
}

void PreloaderView::Hide(bool aAnimate)
{
    Platform::UiWidget* widget = Widget();
    // Without a widget there is nothing to fade, so the object goes off at once even when
    // animation was asked for.
    if (!aAnimate || widget == nullptr)
    {
        Object().SetActive(false);
        return;
    }
    _tweenAlpha.Kill();
    _tweenAlpha = UIWidgetExtension::DoAlpha(widget, 0, 0.25f)
                      ->SetEase(Platform::Ease::InSine)
                      ->OnComplete([this] { Object().SetActive(false); });
}

void PreloaderView::Start()
{
    if (_isInit)
        return;
    _isInit = true;
    _nextIndex = 0;
    _interval = fadeTime / 2;
    if (dotTemplate == nullptr)
        return;
    Platform::World& world = Platform::World::Current();
    for (int i = 0; i < count; ++i)
    {
        Platform::SceneObject* dot = world.Instantiate(*dotTemplate, &Object());
        dot->SetActive(true);
        // Spreads the dots evenly and turns each by its own angle. With 8 dots and a radius of
        // 100, dot 2 gets 90 degrees and sits at about (0, 100).
        const float angle = static_cast<float>(i) * 360.0f / static_cast<float>(count);
        const float radians = angle * Platform::Math::Deg2Rad;
        Platform::Transform& t = dot->GetTransform();
        t.SetLocalEulerAngles({0, 0, angle});
        t.SetLocalPosition({std::cos(radians) * radius, std::sin(radians) * radius, 0});
        auto* sprite = dot->GetComponentInChildren<Platform::UiSprite>(true);
        // Starts with a trail in place: at a fadeTime of 0.25 the first dots get 0.25, 0.125 and
        // 0.083. Dot 0 counts as the latest lit, since the light runs down the indices.
        if (sprite != nullptr)
            sprite->alpha = fadeTime / static_cast<float>(i + 1);
        _items.push_back({sprite, sprite != nullptr ? sprite->alpha : 0.0f});
    }
}

void PreloaderView::Update()
{
    const float dt = Platform::Time::DeltaTime();
    for (LoaderItem& item : _items)
    {
        // The 0.1 keeps spent dots faintly visible, and the check avoids dividing by a fadeTime of
        // 0.
        if (item.sprite != nullptr)
            item.sprite->alpha = fadeTime > 0 ? item.time / fadeTime + 0.1f : 0.1f;
        // A lit dot lasts fadeTime / fadeSpeed seconds, which is 1 s at the defaults of 0.25 and
        // 0.25.
        item.time = std::max(0.0f, item.time - fadeSpeed * dt);
    }
    _interval -= dt;
    // At most one dot lights per frame, however long the frame was. An empty ring is left out
    // because the wrap below would give index -1.
    if (_interval < 0 && !_items.empty())
    {
        _interval = fadeTime / 2;
        // Steps backwards and wraps: with 8 dots, 0 is followed by 7, then 6.
        _nextIndex -= 1;
        if (_nextIndex < 0)
            _nextIndex = static_cast<int>(_items.size()) - 1;
        _items[static_cast<std::size_t>(_nextIndex)].time = fadeTime;
    }
}
} // namespace Verdalune
