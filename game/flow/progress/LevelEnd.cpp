#include "game/flow/progress/LevelEnd.h"

#include "framework/core/KorEngine.h"
#include "framework/log/A.h"
#include "game/ui/menu/Menu.h"
#include "game/ui/touchstick/TouchStickController.h"

namespace Verdalune
{
void LevelEnd::StopTouchStick()
{
    Menu* menu = Korvane::KorEngine::Get<Menu>();
    if (auto* stick = menu != nullptr ? menu->GetController<TouchStickController>() : nullptr)
        stick->SetEnable(false)->SetVisible(false)->Reset();
}

void LevelEnd::SkipScreen(const char* aScreen, const char* aSender)
{
    Korvane::A::Verbose(Korvane::A::Format("No {0} screen yet: skipped.", aScreen), aSender);
}
} // namespace Verdalune
