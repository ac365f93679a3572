/*
 * Shows the price, value text and level bar its owner sets, and passes the button's clicks on as
 * its own EventClick between Start and OnDestroy. The value and price live in their labels, so
 * without a label a set is dropped and the getter gives an empty string or 0; lock and level are
 * kept in fields as well.
 */
#include "game/ui/lobby/UpgradeButton.h"

#include "game/ui/kit/UIButtonTrigger.h"
#include "game/ui/lobby/PriceLabel.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"

PLATFORM_DEFINE_TYPE(Verdalune::UpgradeButton, "UpgradeButton", PLATFORM_FIELD(price),
                     PLATFORM_FIELD(lblTitle), PLATFORM_FIELD(lblValue), PLATFORM_FIELD(upgradeBar),
                     PLATFORM_FIELD(activeSprite), PLATFORM_FIELD(inactiveSprite))

namespace Verdalune
{
void UpgradeButton::Start()
{
    _buttonTrigger = GetComponent<UIButtonTrigger>();
    if (_buttonTrigger != nullptr)
        _clickHandle = _buttonTrigger->EventClick.Add([this] { EventClick.Raise(); });
}

void UpgradeButton::OnDestroy()
{
    // The handler captures this, so it must leave the trigger before the card goes.
    if (_buttonTrigger != nullptr)
        _buttonTrigger->EventClick.Remove(_clickHandle);
    UIElement::OnDestroy();
}

std::string UpgradeButton::Value() const
{
    return lblValue != nullptr ? lblValue->text : std::string();
}

void UpgradeButton::SetValue(const std::string& aText)
{
    if (lblValue != nullptr)
        lblValue->text = aText;
}

int UpgradeButton::Price() const
{
    return price != nullptr ? price->Value() : 0;
}

void UpgradeButton::SetPrice(int aPrice)
{
    if (price != nullptr)
        price->SetValue(aPrice);
}

void UpgradeButton::SetLocked(bool aLocked)
{
    _isLocked = aLocked;
    if (price != nullptr)
        price->SetLocked(aLocked);
}

void UpgradeButton::SetLevel(int aLevel)
{
    _level = aLevel;
    // Index 0 is step 1: level 2 lights indexes 0 and 1, level 0 none, and a level beyond the bar
    // lights the whole bar.
    for (std::size_t i = 0; i < upgradeBar.size(); ++i)
        if (Platform::UiSprite* step = upgradeBar[i])
            step->spriteName = static_cast<int>(i) + 1 <= aLevel ? activeSprite : inactiveSprite;
}

void UpgradeButton::ShowPrice()
{
    if (price != nullptr)
        price->Show();
}

void UpgradeButton::HidePrice()
{
    if (price != nullptr)
        price->Hide();
}
} // namespace Verdalune
