/*
 * Adds a fixed amount of coins to the loaded save record for testing and passes the new total to
 * the in-game HUD when there is one.
 */
#include "game/services/commands/MoneyCommand.h"

#include "framework/core/KorEngine.h"
#include "framework/log/A.h"
#include "game/flow/save/SaveBoxLoader.h"
#include "game/ui/ingame/InGameController.h"
#include "game/ui/menu/Menu.h"

PLATFORM_CONSOLE_COMMAND(Verdalune::MoneyCommand, "Test/Money", "")

namespace Verdalune
{
void MoneyCommand::AddMoney()
{
    SaveBox& saveBox = SaveBoxLoader::Load();
    saveBox.coins += Amount;
    Menu* menu = Korvane::KorEngine::Get<Menu>();
    // Menu and HUD may each be missing. SetCash receives the total, not the increment: 200 coins
    // become 1200.
    if (InGameController* hud = menu != nullptr ? menu->GetController<InGameController>() : nullptr)
        hud->SetCash(static_cast<float>(saveBox.coins));
    else
        Korvane::A::Verbose("No in-game HUD: the new total shows with its next update.", "[MoneyCommand]");
}
} // namespace Verdalune
