#pragma once

#include "game/ui/kit/UIElement.h"
#include "game/world/common/PlantKind.h"
#include "platform/scene/Ref.h"

#include <string>

namespace Platform
{
class UiLabel;
class UiSprite;
} // namespace Platform

namespace Verdalune
{
/// One goal on the HUD's tree bar: the kind's icon, "revived/required" and a check mark once the
/// goal is met. The icon bounces on every change.
class TreeItemView : public UIElement
{
    PLATFORM_COMPONENT(TreeItemView, UIElement)

public:
    Platform::Ref<Platform::UiSprite> sprIcon;
    Platform::Ref<Platform::UiSprite> sprCorrect;
    Platform::Ref<Platform::UiLabel> lblValue;
    /// {0} the revived count, {1} the required one.
    std::string format = "{0}/{1}";

    PlantKind Kind() const { return _kind; }
    void SetKind(PlantKind aKind) { _kind = aKind; }
    int Total() const { return _total; }
    void SetTotal(int aTotal) { _total = aTotal; }
    int Value() const { return _value; }
    /// Stores min(aValue, total); the goal is met from total on.
    void SetValue(int aValue);
    bool IsCorrect() const { return _isCorrect; }
    void SetIsCorrect(bool aCorrect);
    void SetIcon(const std::string& aSpriteName);
    void Redraw();

private:
    PlantKind _kind = PlantKind::None;
    int _total = 0;
    int _value = 0;
    bool _isCorrect = false;
    Platform::TweenHandle _tweenScale;
    Platform::TweenHandle _tweenCorrectScale;
    Platform::TweenHandle _tweenCorrectAlpha;
};
} // namespace Verdalune
