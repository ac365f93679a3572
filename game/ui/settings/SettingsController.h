#pragma once

#include "framework/core/DelayedCall.h"
#include "framework/core/ISystem.h"
#include "framework/core/KorEvent.h"
#include "framework/inject/InjectAttribute.h"
#include "game/ui/kit/IController.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform
{
class AudioMixer;
class UiRoot;
} // namespace Platform

namespace Verdalune
{
class SettingsToggle;
class SettingsView;
struct SaveBox;

/// The settings popup opened from the lobby: the sounds switch sets the master mixer's "Volume"
/// (0 dB on, −80 dB off), the vibration switch only stores the choice; each writes the save record
/// at once. Rate-us hands over to the rate-us dialog, which brings the settings back when it
/// closes; Close runs the one-shot callback 0.25 s later.
class SettingsController : public Korvane::ISystem, public IController
{
public:
    using CallbackDelegate = std::function<void()>;

    static constexpr const char* ViewPath = "UI/SettingsView/SettingsView";
    static constexpr const char* BuildVersionPath = "Verdalune/BuildVersion";
    static constexpr const char* VolumeParameter = "Volume";

    Platform::UiRoot* uiRoot = nullptr;
    static void DeclareInjections(Korvane::KorInjectTable<SettingsController>& aTable)
    {
        aTable.Field(&SettingsController::uiRoot);
    }

    /// The master mixer the sounds switch drives. The saved sound choice is applied to it at
    /// once, so a player who turned sounds off hears nothing after a restart either.
    SettingsController* SetAudioMixer(const Platform::AudioMixer* aMixer);
    /// The mixer's "Volume" for a sound choice: the choice mapped from [0, 1] to [−80, 0] dB.
    static float VolumeOf(bool aEnableSounds);
    /// "Ver <version> (build <build>)", with "?" for a build version that cannot be loaded.
    static std::string VersionLine();

    /// One-shot: runs 0.25 s after Close.
    SettingsController* OnNext(CallbackDelegate aCallback);
    void Show() override;
    void Hide() override;

    void AddedToEngine() override;
    void RemovedFromEngine() override;

    SettingsView* View() const { return _view; }

private:
    void Subscribe(bool aSubscribe);
    void ApplySounds(bool aEnableSounds) const;
    void ToggleSoundsHandler(SettingsToggle* aToggle);
    void ToggleVibroHandler(SettingsToggle* aToggle);
    void RateUsHandler();
    void CloseHandler();

    Platform::Ref<SettingsView> _view;
    const Platform::AudioMixer* _audioMixer = nullptr;
    bool _isHasHandlers = false;
    std::vector<Korvane::KorEventHandle> _handles;
    SaveBox* _saveBox = nullptr;
    CallbackDelegate _nextCallback;
    std::shared_ptr<Korvane::DelayedCall<>> _closeCall;
};
} // namespace Verdalune
