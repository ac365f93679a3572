/*
 * Connects the settings popup to the save record, the audio mixer and the rate-us dialog.
 * AddedToEngine creates the view inactive; Show subscribes to its events, copies the saved choices
 * into the switches and opens it, and Hide undoes the subscription. A click on a switch comes back
 * here as an event; the handler flips the saved flag, moves the switch to match and writes the
 * record. Without a view, Show returns at once, so nothing is ever subscribed.
 */
#include "game/ui/settings/SettingsController.h"

#include "framework/core/KorDelayed.h"
#include "framework/core/KorEngine.h"
#include "framework/core/KorRunOnce.h"
#include "framework/inject/KorInject.h"
#include "framework/log/A.h"
#include "game/flow/save/SaveBoxLoader.h"
#include "game/flow/version/BuildVersion.h"
#include "game/ui/kit/ObjectFactory.h"
#include "game/ui/menu/Menu.h"
#include "game/ui/rateus/RateUsController.h"
#include "game/ui/settings/SettingsToggle.h"
#include "game/ui/settings/SettingsView.h"
#include "platform/app/Application.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/World.h"
#include "platform/ui/UiRoot.h"

namespace Verdalune
{
namespace
{
constexpr const char* kTag = "[SettingsController]";
constexpr float kCloseDelay = 0.25f;
} // namespace

float SettingsController::VolumeOf(bool aEnableSounds)
{
    // The switch becomes the end points of a linear blend: on gives minVolume + (maxVolume -
    // minVolume) * 1 = maxVolume, off gives minVolume. With a range of -80 to 0 that is -80 + 80 =
    // 0 for on and -80 for off.
    const float t = aEnableSounds ? 1.0f : 0.0f;
    return Platform::AudioMixer::minVolume +
           (Platform::AudioMixer::maxVolume - Platform::AudioMixer::minVolume) * t;
}

std::string SettingsController::VersionLine()
{
    const BuildVersion* build = Platform::Assets::Load<BuildVersion>(BuildVersionPath);
    return std::string("Ver ") + Platform::Application::Version() + " (build " +
           (build != nullptr ? build->value : std::string("?")) + ")";
}

SettingsController* SettingsController::SetAudioMixer(const Platform::AudioMixer* aMixer)
{
    _audioMixer = aMixer;
    ApplySounds(SaveBoxLoader::Load().enableSounds);
    return this;
}

void SettingsController::ApplySounds(bool aEnableSounds) const
{
    // The popup also works without a mixer: the choice is still saved by the toggle handler, and
    // SetAudioMixer applies it once a mixer is given.
    if (_audioMixer == nullptr)
    {
        Korvane::A::Warning("No audio mixer: the sound choice cannot be applied.", kTag);
        return;
    }
    _audioMixer->SetFloat(VolumeParameter, VolumeOf(aEnableSounds));
}

SettingsController* SettingsController::OnNext(CallbackDelegate aCallback)
{
    _nextCallback = std::move(aCallback);
    return this;
}

void SettingsController::AddedToEngine()
{
    // Injection comes first because uiRoot is read as the parent of the new view and for its
    // anchors.
    Korvane::KorInject::Inject(this);
    _view =
        ObjectFactory::Create<SettingsView>(ViewPath, uiRoot != nullptr ? &uiRoot->GetTransform() : nullptr);
    if (_view == nullptr)
        return;
    if (uiRoot != nullptr)
        _view->SetAnchor(&uiRoot->Object(), -10, 10, 10, -10);
    _view->SetActive(false);
}

void SettingsController::RemovedFromEngine()
{
    // The pending close call captures this, so it must not outlive the controller's removal.
    if (_closeCall != nullptr)
        _closeCall->Kill();
    _closeCall = nullptr;
    // Unsubscribing needs the view, so it has to happen before _view is destroyed and cleared;
    // Subscribe returns early on a null view.
    Subscribe(false);
    if (_view != nullptr)
        Platform::World::Current().Destroy(_view->Object());
    _view = nullptr;
    _saveBox = nullptr;
}

void SettingsController::Show()
{
    if (_view == nullptr)
        return;
    Subscribe(true);
    _saveBox = &SaveBoxLoader::Load();
    // The switches jump to the saved values instead of animating, so the popup does not open with
    // knobs still sliding from their previous look.
    if (_view->toggleSounds != nullptr)
        _view->toggleSounds->SetValueImmediately(_saveBox->enableSounds);
    if (_view->toggleVibro != nullptr)
        _view->toggleVibro->SetValueImmediately(_saveBox->enableVibro);
    _view->ShowRestorePurchases(false);
    _view->SetVersion(VersionLine());
    _view->Show();
}

void SettingsController::Hide()
{
    Subscribe(false);
    if (_view != nullptr)
        _view->Hide();
}

void SettingsController::Subscribe(bool aSubscribe)
{
    // Repeated calls do nothing, which matters because Hide and RemovedFromEngine can both
    // unsubscribe: a second pass would index an empty _handles.
    if (_view == nullptr || aSubscribe == _isHasHandlers)
        return;
    _isHasHandlers = aSubscribe;
    if (aSubscribe)
    {
        // The position in this list is the key for removal below: a new event needs its handle
        // added and removed at the same index.
        _handles = {
            _view->EventToggleSounds.Add([this](SettingsToggle* aToggle) { ToggleSoundsHandler(aToggle); }),
            _view->EventToggleVibro.Add([this](SettingsToggle* aToggle) { ToggleVibroHandler(aToggle); }),
            _view->EventRateUs.Add([this] { RateUsHandler(); }),
            _view->EventRestorePurchases.Add(
                [] { Korvane::A::Warning("Restore purchases handler not implemented yet!"); }),
            _view->EventClose.Add([this] { CloseHandler(); })};
        return;
    }
    _view->EventToggleSounds.Remove(_handles[0]);
    _view->EventToggleVibro.Remove(_handles[1]);
    _view->EventRateUs.Remove(_handles[2]);
    _view->EventRestorePurchases.Remove(_handles[3]);
    _view->EventClose.Remove(_handles[4]);
    _handles.clear();
}

void SettingsController::ToggleSoundsHandler(SettingsToggle* aToggle)
{
    // The flag is flipped in the record itself and the switch is then set from it, so the switch
    // shows what is saved even if its own value had differed.
    SaveBox& saveBox = SaveBoxLoader::Load();
    saveBox.enableSounds = !saveBox.enableSounds;
    ApplySounds(saveBox.enableSounds);
    aToggle->SetValue(saveBox.enableSounds);
    SaveBoxLoader::Write(saveBox);
}

void SettingsController::ToggleVibroHandler(SettingsToggle* aToggle)
{
    SaveBox& saveBox = SaveBoxLoader::Load();
    saveBox.enableVibro = !saveBox.enableVibro;
    aToggle->SetValue(saveBox.enableVibro);
    SaveBoxLoader::Write(saveBox);
}

void SettingsController::RateUsHandler()
{
    // The settings hide first so that the two dialogs are not open together. If the menu or its
    // rate-us controller is absent, the popup is shown again at once; otherwise the callback given
    // to OnNext does it.
    Hide();
    Menu* menu = Korvane::KorEngine::Get<Menu>();
    RateUsController* rateUs = menu != nullptr ? menu->GetController<RateUsController>() : nullptr;
    if (rateUs == nullptr)
    {
        Korvane::A::Verbose("No rate-us dialog in the menu; the settings come back.", kTag);
        Show();
        return;
    }
    rateUs->OnNext([this] { Show(); })->Show();
}

void SettingsController::CloseHandler()
{
    Hide();
    // Replacing a call that is still waiting keeps one delayed close at a time. The delay gives
    // the view time to animate out before the next step runs.
    if (_closeCall != nullptr)
        _closeCall->Kill();
    _closeCall = Korvane::KorDelayed::Call(kCloseDelay, [this] { Korvane::KorRunOnce(_nextCallback); });
}
} // namespace Verdalune
