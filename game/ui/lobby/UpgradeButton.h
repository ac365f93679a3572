#pragma once

#include "framework/core/KorEvent.h"
#include "game/ui/kit/UIElement.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace Platform
{
class UiLabel;
class UiSprite;
} // namespace Platform

namespace Verdalune
{
class PriceLabel;
class UIButtonTrigger;

/// One upgrade card of the lobby: its effect text, its price and a bar with a step per level,
/// the bought ones lit. A locked card (too dear) still raises its click.
class UpgradeButton : public UIElement
{
    PLATFORM_COMPONENT(UpgradeButton, UIElement)

public:
    using UpgradeButtonClickDelegate = Korvane::KorEvent<>;

    UpgradeButtonClickDelegate EventClick;
    Platform::Ref<PriceLabel> price;
    Platform::Ref<Platform::UiLabel> lblTitle;
    Platform::Ref<Platform::UiLabel> lblValue;
    std::vector<Platform::Ref<Platform::UiSprite>> upgradeBar;
    std::string activeSprite = "segment_on";
    std::string inactiveSprite = "segment_off";

    std::string Value() const;
    void SetValue(const std::string& aText);
    int Price() const;
    void SetPrice(int aPrice);
    bool IsLocked() const { return _isLocked; }
    void SetLocked(bool aLocked);
    int Level() const { return _level; }
    /// Lights steps 1 to aLevel of the bar.
    void SetLevel(int aLevel);
    void ShowPrice();
    void HidePrice();

    void Start() override;
    void OnDestroy() override;

private:
    int _level = 0;
    Platform::Ref<UIButtonTrigger> _buttonTrigger;
    Korvane::KorEventHandle _clickHandle = 0;
    bool _isLocked = false;
};
} // namespace Verdalune
