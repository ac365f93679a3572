/*
 * Hooks the click sound and a haptic tick to the event shared by the buttons, and undoes both
 * hooks on destruction.
 */
#include "game/flow/PlayerFeedback.h"

#include "game/flow/save/SaveBoxLoader.h"
#include "game/ui/kit/UIButtonTrigger.h"
#include "game/world/effects/Feedback.h"

namespace Verdalune
{
PlayerFeedback::PlayerFeedback()
{
    // The save is consulted at each query, so a changed setting counts without registering again.
    Feedback::SetVibrationSwitch([] { return SaveBoxLoader::Load().enableVibro; });
    _click = UIButtonTrigger::EventAnyClick.Add(
        []
        {
            Feedback::PlaySound(Feedback::ClickSound);
            Feedback::Vibrate(Platform::HapticPattern::Tick);
        });
}

PlayerFeedback::~PlayerFeedback()
{
    UIButtonTrigger::EventAnyClick.Remove(_click);
    Feedback::SetVibrationSwitch(nullptr);
}
} // namespace Verdalune
