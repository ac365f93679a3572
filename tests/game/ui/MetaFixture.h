#pragma once

#include "framework/core/KorDelayed.h"
#include "game/flow/save/SaveBoxLoader.h"
#include "game/ui/kit/UIButtonTrigger.h"
#include "game/ui/names/NameGeneratorLoader.h"
#include "platform/prefs/Prefs.h"
#include "tests/game/ui/MenuFixture.h"

namespace MenuTesting
{
/// The menu fixture with an empty in-memory store, no save record loaded yet and the name lists
/// read anew, for the screens that keep the player's choices.
class MetaFixture : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        Platform::Prefs::Current().Close();
        Platform::Prefs::Current().DeleteAll();
        Verdalune::SaveBoxLoader::Reset();
        Verdalune::NameGeneratorLoader::Reset();
    }
    void TearDown() override
    {
        MenuFixture::TearDown();
        Verdalune::SaveBoxLoader::Reset();
        Verdalune::NameGeneratorLoader::Reset();
        Platform::Prefs::Current().Close();
        Platform::Prefs::Current().DeleteAll();
    }

    /// A tap on a button as the toolkit delivers it: press, release, click.
    static void Tap(Verdalune::UIButtonTrigger* aButton)
    {
        ASSERT_NE(aButton, nullptr);
        aButton->OnUiPress(true);
        aButton->OnUiPress(false);
        aButton->OnUiClick();
    }

    int Count(const std::string& aText) const
    {
        int count = 0;
        for (const std::string& p : problems)
            count += p.find(aText) != std::string::npos ? 1 : 0;
        return count;
    }
};
} // namespace MenuTesting
