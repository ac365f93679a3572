/*
 * Runs one label's life through two flags: Show makes it visible and in use, Hide frees it at once
 * but leaves it visible until the fade ends. Lifetime, world position and offset are only stored
 * here; the caller counts them down and moves the label. Without a text component or widget the
 * texts or tweens are skipped, while the flags still change.
 */
#include "game/ui/flyinglabels/FlyingLabel.h"

#include "game/ui/kit/UIWidgetExtension.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiLabel.h"

PLATFORM_DEFINE_TYPE(Verdalune::FlyingLabel, "FlyingLabel", PLATFORM_FIELD(kind),
                     PLATFORM_FIELD(initialLifeTime), PLATFORM_FIELD(flyingSpeed), PLATFORM_FIELD(prefix),
                     PLATFORM_FIELD(postfix))

namespace Verdalune
{
using Platform::Ease;

void FlyingLabel::Awake()
{
    UIElement::Awake();
    _label = GetComponent<Platform::UiLabel>();
    Free();
}

void FlyingLabel::Free()
{
    _isFree = true;
    _isVisible = false;
}

void FlyingLabel::PrepareNumbers()
{
    if (_label == nullptr)
        return;
    // The shown text is put back at the end; PrintedSize is called for its layout work and its
    // result is dropped.
    const std::string shown = _label->text;
    _label->text = prefix + "-1234567890" + postfix;
    _label->PrintedSize();
    _label->text = shown;
}

void FlyingLabel::SetValue(int aValue)
{
    _value = aValue;
    SetCaption(prefix + std::to_string(aValue) + postfix);
}

std::string FlyingLabel::Caption() const
{
    return _label != nullptr ? _label->text : std::string();
}

void FlyingLabel::SetCaption(const std::string& aCaption)
{
    if (_label != nullptr)
        _label->text = aCaption;
}

void FlyingLabel::Show()
{
    _isVisible = true;
    _isFree = false;
    _lifeTime = initialLifeTime;
    // A label reused by a near pickup may still be fading; if that tween lived on, its end would
    // deactivate the label just shown.
    _tweenAlpha.Kill();
    _tweenScale.Kill();
    if (Platform::UiWidget* widget = Widget())
    {
        _tweenAlpha = UIWidgetExtension::DoAlpha(widget, 0, 1, 0.5f)->SetEase(Ease::OutCirc);
        _tweenScale = UIWidgetExtension::DoScale(widget, {0, 0, 0}, {1, 1, 1}, 0.25f)->SetEase(Ease::OutBack);
    }
}

void FlyingLabel::Hide()
{
    _isFree = true;
    _tweenAlpha.Kill();
    Platform::UiWidget* widget = Widget();
    // With no widget there is no fade to wait for, so the label is gone within this call.
    if (widget == nullptr)
    {
        _isVisible = false;
        SetActive(false);
        return;
    }
    // The visible flag stays set until the callback, which keeps a fading label from being handed
    // out as a free one.
    _tweenAlpha = UIWidgetExtension::DoAlpha(widget, 0, 1)
                      ->SetEase(Ease::InCubic)
                      ->OnComplete(
                          [this]
                          {
                              SetActive(false);
                              _isVisible = false;
                          });
}
} // namespace Verdalune
