#pragma once

#include "platform/console/ConsoleCommand.h"

namespace Verdalune
{
/// "Test/Money" in the debug console: 1000 coins more, shown at once, stored with the next save.
class MoneyCommand : public Platform::ConsoleCommand
{
public:
    static constexpr int Amount = 1000;

    void Execute() override { AddMoney(); }
    /// Adds the coins to the save record in memory (not written now) and updates the HUD's cash.
    void AddMoney();
};
} // namespace Verdalune
