#pragma once

#include "game/ui/kit/UIElement.h"
#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace Platform
{
class UiSprite;
}

namespace Verdalune
{
enum class HealthBarKind
{
    Player = 0,
    Enemy = 1
};
} // namespace Verdalune

PLATFORM_ENUM(Verdalune::HealthBarKind, "HealthBarKind", {"Player", 0}, {"Enemy", 1})

namespace Verdalune
{
/// The fill sprite of one kind of bar.
struct VisualItem
{
    PLATFORM_STRUCT(VisualItem)

    HealthBarKind kind = HealthBarKind::Player;
    std::string spriteName;
};

/// One bar over a character: the fill jumps to the new value, a second fill behind it follows
/// along fillCurve over fillDuration (a loss leaves a shrinking trail), and a player's bar
/// blinks its background below activateBlinkPercent of the maximum.
class HealthBarItem : public UIElement
{
    PLATFORM_COMPONENT(HealthBarItem, UIElement)

public:
    /// UI units added to both fills' width; the fills' width at full health.
    int offset = 16;
    float width = 168;
    Platform::Ref<Platform::UiSprite> background;
    Platform::Ref<Platform::UiSprite> fill;
    Platform::Ref<Platform::UiSprite> previousFill;
    float fillDuration = 0.25f;
    Platform::Curve fillCurve;
    float activateBlinkPercent = 0.2f;
    /// Seconds between blink colours.
    float blinkInterval = 0.25f;
    Platform::Color defaultColor = Platform::Color::White();
    std::vector<Platform::Color> blinkColors;
    std::vector<VisualItem> visuals;

    Platform::Vector3 Position() const;
    void SetPosition(const Platform::Vector3& aPosition);
    float MaxValue() const { return _maxValue; }
    /// Redraws.
    void SetMaxValue(float aMaxValue);
    float Value() const { return _value; }
    /// Sets both fills at once, no trail.
    void SetValueImmediately(float aValue);
    /// The fill at once, the trail following.
    void SetValue(float aValue);
    HealthBarKind Kind() const { return _kind; }
    void SetKind(HealthBarKind aKind);
    bool IsBlinking() const { return _isBlink; }
    float VisualValue() const { return _visualValue; }
    void UpdateVisual();

    void Update() override;

private:
    bool ShouldBlink(float aValue) const;
    float FillWidth(float aValue) const;

    HealthBarKind _kind = HealthBarKind::Player;
    float _value = 1;
    float _visualValue = 1;
    float _prevValue = 1;
    float _maxValue = 1;
    float _time = 0;
    bool _isAnimate = false;
    float _blinkInterval = 0;
    int _blinkIndex = 0;
    bool _isBlink = false;
};
} // namespace Verdalune
