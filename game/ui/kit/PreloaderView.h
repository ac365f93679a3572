#pragma once

#include "game/ui/kit/UIElement.h"

#include <vector>

namespace Platform
{
class UiSprite;
}

namespace Verdalune
{
/// A ring of dots in which a bright dot runs round and leaves a fading trail (loading indicator).
class PreloaderView : public UIElement
{
    PLATFORM_COMPONENT(PreloaderView, UIElement)

    /// Copied `count` times round the ring; an object with a sprite widget.
    Platform::Ref<Platform::SceneObject> dotTemplate;
    float radius = 100;
    int count = 8;
    /// Seconds a lit dot takes to fade; a new dot lights every half of it.
    float fadeTime = 0.25f;
    /// Fade per second, in units of `time`.
    float fadeSpeed = 0.25f;

    struct LoaderItem
    {
        Platform::UiSprite* sprite = nullptr;
        float time = 0;
    };

    /// Activates; with aAnimate fades in from 0 over 0.25 s, else shows at alpha 1 at once.
    void Show(bool aAnimate);
    /// With aAnimate fades out over 0.25 s and then deactivates, else deactivates at once.
    void Hide(bool aAnimate);

    const std::vector<LoaderItem>& Items() const { return _items; }
    int NextIndex() const { return _nextIndex; }

    void Start() override;
    void Update() override;

private:
    std::vector<LoaderItem> _items;
    int _nextIndex = 0;
    float _interval = 0;
    bool _isInit = false;
    Platform::TweenHandle _tweenAlpha;
};
} // namespace Verdalune
