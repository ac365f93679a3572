/*
 * Passes a click on its trigger on with the star's index, and animates the filled sprite when the
 * selection changes. Awake subscribes to the UIButtonTrigger; OnDestroy unsubscribes and kills
 * both tweens. A click leaves the selection as it is: that changes only through SetActivity, which
 * compares the request with _isSelected to decide whether to animate.
 */
#include "game/ui/rateus/StarButton.h"

#include "game/ui/kit/UIButtonTrigger.h"
#include "game/ui/kit/UIWidgetExtension.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiSprite.h"

PLATFORM_DEFINE_TYPE(Verdalune::StarButton, "StarButton", PLATFORM_FIELD(sprBackground),
                     PLATFORM_FIELD(sprStar))

namespace Verdalune
{
void StarButton::Awake()
{
    UIElement::Awake();
    _trigger = GetComponent<UIButtonTrigger>();
    if (_trigger != nullptr)
        _clickHandle = _trigger->EventClick.Add([this] { EventClick.Raise(_index); });
}

void StarButton::OnDestroy()
{
    if (_trigger != nullptr)
        _trigger->EventClick.Remove(_clickHandle);
    _tweenScale.Kill();
    _tweenAlpha.Kill();
    UIElement::OnDestroy();
}

void StarButton::SetActivity(bool aActivity)
{
    if (sprStar != nullptr)
    {
        if (aActivity)
        {
            sprStar->Object().SetActive(true);
            // A star that is already filled stays still when SetActivity(true) arrives again.
            if (!_isSelected)
            {
                _tweenAlpha.Kill();
                _tweenAlpha =
                    UISpriteExtension::DoAlpha(sprStar, 0, 1, Duration)->SetEase(Platform::Ease::OutBack);
                _tweenScale.Kill();
                _tweenScale =
                    UISpriteExtension::DoScale(sprStar, Platform::Vector3(0), Platform::Vector3(1), Duration)
                        ->SetEase(Platform::Ease::OutBack);
            }
        }
        else if (_isSelected)
        {
            Platform::UiSprite* star = sprStar;
            _tweenAlpha.Kill();
            _tweenAlpha =
                UISpriteExtension::DoAlpha(sprStar, 1, 0, Duration)->SetEase(Platform::Ease::OutBack);
            _tweenScale.Kill();
            // The object is switched off on completion so that the shrink can be seen. The Kill in
            // the selecting branch keeps this callback from hiding a star selected again within
            // 0.25 s.
            _tweenScale =
                UISpriteExtension::DoScale(sprStar, Platform::Vector3(1), Platform::Vector3(0), Duration)
                    ->SetEase(Platform::Ease::OutBack)
                    ->OnComplete([star] { star->Object().SetActive(false); });
        }
    }
    _isSelected = aActivity;
}
} // namespace Verdalune
