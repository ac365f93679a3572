#include "game/services/commands/MoneyCommand.h"

#include "framework/log/A.h"
#include "game/flow/save/SaveBoxLoader.h"

PLATFORM_CONSOLE_COMMAND(Verdalune::MoneyCommand, "Test/Money", "")

namespace Verdalune
{
void MoneyCommand::AddMoney()
{
    SaveBox& saveBox = SaveBoxLoader::Load();
    saveBox.coins += Amount;
    Korvane::A::Verbose("No in-game HUD yet: the new total shows with the next update of the cash display.",
                        "[MoneyCommand]");
}
} // namespace Verdalune
