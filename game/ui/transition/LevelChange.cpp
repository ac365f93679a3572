/*
 * Runs a level change in order: curtain up, load, then curtain away and entry screen open. Run
 * wraps the caller's load step so that the level manager's loaded callback is set first, and hands
 * the wrapped step to the curtain as its show-complete callback. Reload and LoadNext only supply
 * different load steps.
 */
#include "game/ui/transition/LevelChange.h"

#include "framework/core/KorEngine.h"
#include "framework/log/A.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/save/SaveBox.h"
#include "game/flow/save/SaveBoxLoader.h"
#include "game/ui/menu/Menu.h"
#include "game/ui/transition/TransitionController.h"

#include <string>

namespace Verdalune
{
namespace
{
constexpr const char* kTag = "[LevelChange]";

TransitionController* Curtain()
{
    Menu* menu = Korvane::KorEngine::Get<Menu>();
    return menu != nullptr ? menu->GetController<TransitionController>() : nullptr;
}

// The level is in: curtain out, entry screen in.
void Arrive()
{
    if (TransitionController* curtain = Curtain())
        curtain->Hide();
    Menu* menu = Korvane::KorEngine::Get<Menu>();
    if (IController* entry = menu != nullptr ? menu->EntryScreen() : nullptr)
        entry->Show();
    else
        Korvane::A::Verbose("No entry screen: the level starts without the lobby.", kTag);
}
} // namespace

void LevelChange::Run(LevelManager* aLevelManager, float aCurtainDelay, LoadDelegate aLoad)
{
    if (aLevelManager == nullptr)
    {
        Korvane::A::Error("No LevelManager: the level can't be changed.", kTag);
        return;
    }
    auto load = [aLevelManager, aLoad = std::move(aLoad)]
    {
        // Registered before the load starts, so a load that finishes straight away still finds it.
        aLevelManager->OnLoaded([] { Arrive(); });
        aLoad(*aLevelManager);
    };
    TransitionController* curtain = Curtain();
    // A controller can exist without its view; its Show would then do nothing and the load would
    // never start.
    if (curtain == nullptr || curtain->View() == nullptr)
    {
        load();
        return;
    }
    // The step is stored before Show because a view without a widget completes its fade inside
    // that call.
    curtain->OnShowComplete(std::move(load))->Show(aCurtainDelay);
}

void LevelChange::Reload(LevelManager* aLevelManager, float aCurtainDelay)
{
    Run(aLevelManager, aCurtainDelay,
        [](LevelManager& aManager)
        {
            const std::string scene = aManager.LastScene();
            aManager.UnloadCurrentAndLoad(scene);
        });
}

void LevelChange::LoadNext(LevelManager* aLevelManager, float aCurtainDelay)
{
    Run(aLevelManager, aCurtainDelay,
        [](LevelManager& aManager)
        {
            SaveBox& record = SaveBoxLoader::Load();
            const int last = aManager.TotalLevels() - 1;
            // With 10 levels last is 9: index 9 loads level 9, while index 10 is saved back as 9
            // and a random level loads.
            if (record.levelIndex <= last)
            {
                aManager.UnloadCurrentAndLoad(record.levelIndex);
                return;
            }
            record.levelIndex = last;
            SaveBoxLoader::Write(record);
            aManager.UnloadCurrentAndLoadRandom();
        });
}
} // namespace Verdalune
