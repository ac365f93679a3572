/*
 * Holds the run's upgrade levels and turns them into table values, level-up answers and a camera
 * choice. Queries take the track's level from GetCurrentUpgradeLevel and pass it to the config's
 * tables, so both tracks share one path; without a config they answer null, false, -1 or maximum,
 * and one warning is logged per component. CheckLevel reads the displayed level from the shared
 * save record to decide whether the upgrades start over. Start requests the injection that brings
 * the camera service; until it is set, a camera switch changes nothing.
 */
#include "game/flow/upgrades/LocationService.h"

#include "framework/inject/IServiceLocator.h"
#include "framework/inject/KorInject.h"
#include "framework/inject/KorInjectException.h"
#include "framework/log/A.h"
#include "game/flow/save/SaveBoxLoader.h"
#include "game/flow/upgrades/PlayerUpgradeConfig.h"
#include "game/world/cameras/ICameraService.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <array>

PLATFORM_DEFINE_TYPE(Verdalune::LocationService, "LocationService", PLATFORM_FIELD(config),
                     PLATFORM_FIELD(cameras), PLATFORM_FIELD(clearOnlyAtNewLevel),
                     PLATFORM_FIELD(movementLevel).Min(0), PLATFORM_FIELD(brushSizeLevel).Min(0),
                     PLATFORM_FIELD(lastProgress).Range(0, 1), PLATFORM_FIELD(levelIndex))

namespace Verdalune
{
namespace
{
constexpr const char* kTag = "[LocationService]";
}

LocationService* LocationService::FromContainer(const char* aSender)
{
    // The cast gives null both for a missing injector and for one that is no IServiceLocator, so
    // either case ends at the warning below, as does a Resolve that returns null or throws
    // KorInjectException.
    auto* locator = dynamic_cast<Korvane::IServiceLocator*>(Korvane::KorInject::Injector());
    if (locator != nullptr)
        try
        {
            if (auto* service = locator->Resolve<LocationService>())
                return service;
        }
        catch (const Korvane::KorInjectException&)
        {
        }
    Korvane::A::Warning(
        "No LocationService next to Game: upgrades stay at level 0 and no best progress is kept.", aSender);
    return nullptr;
}

bool LocationService::WarnNoConfig() const
{
    if (config != nullptr)
        return false;
    // The flag is mutable so that the const queries can log once instead of at each call.
    if (!_warnedNoConfig)
        Korvane::A::Warning(Korvane::A::Format("'{0}' has no PlayerUpgradeConfig: upgrades stay at level 0.",
                                               Object().Name()),
                            kTag, this);
    _warnedNoConfig = true;
    return true;
}

bool LocationService::HasLevel(UpgradeKind aKind, int aLevel) const
{
    return !WarnNoConfig() && config->HasLevel(aKind, aLevel);
}

int LocationService::GetCurrentUpgradeLevel(UpgradeKind aKind) const
{
    switch (aKind)
    {
    case UpgradeKind::Speed:
        return movementLevel;
    case UpgradeKind::BrushSize:
        return brushSizeLevel;
    }
    // Reached only by a value outside the enum; the queries test for a negative level before they
    // touch a table.
    return -1;
}

const UpgradeValue* LocationService::GetCurrentUpgradeValue(UpgradeKind aKind) const
{
    const int level = GetCurrentUpgradeLevel(aKind);
    return level < 0 || WarnNoConfig() ? nullptr : config->Get(aKind, level);
}

const UpgradeValue* LocationService::GetNextUpgradeValue(UpgradeKind aKind) const
{
    const int level = GetCurrentUpgradeLevel(aKind);
    return level < 0 || WarnNoConfig() ? nullptr : config->Get(aKind, level + 1);
}

bool LocationService::IsMaxLevel(UpgradeKind aKind) const
{
    const int level = GetCurrentUpgradeLevel(aKind);
    if (level < 0)
        return false;
    // Without a config the track counts as finished, which makes IncreaseLevel refuse to raise it.
    return WarnNoConfig() || config->IsMax(aKind, level);
}

bool LocationService::IncreaseLevel(UpgradeKind aKind)
{
    // The test for an unknown kind can't be left to IsMaxLevel, which answers false for one; the
    // choice below would then raise brushSizeLevel.
    if (GetCurrentUpgradeLevel(aKind) < 0 || IsMaxLevel(aKind))
        return false;
    (aKind == UpgradeKind::Speed ? movementLevel : brushSizeLevel) += 1;
    return true;
}

int LocationService::GetExperienceCount(int aLevel) const
{
    return WarnNoConfig() ? -1 : config->GetTargetExperince(aLevel);
}

void LocationService::CheckLevel()
{
    const int displayLevel = SaveBoxLoader::Load().displayLevelIndex;
    // With the flag off, each call clears. With it on and levelIndex at 4, a displayed level of 4
    // keeps the upgrades, while 5 is remembered and clears them.
    if (clearOnlyAtNewLevel)
    {
        if (displayLevel == levelIndex)
            return;
        levelIndex = displayLevel;
    }
    Clear();
}

void LocationService::Clear()
{
    movementLevel = 0;
    brushSizeLevel = 0;
    lastProgress = 0;
}

void LocationService::ChangeCamera()
{
    // Levels beyond the last camera keep using it: with 3 cameras, level 5 gives index 2. The
    // inner max keeps the upper bound at 0 for an empty list, since clamp needs low <= high; the
    // overload then rejects index 0.
    ChangeCamera(std::clamp(movementLevel, 0, std::max(0, static_cast<int>(cameras.size()) - 1)));
}

void LocationService::ChangeCamera(int aIndex)
{
    if (aIndex < 0 || aIndex >= static_cast<int>(cameras.size()))
        return;
    const Platform::SceneObject* camera = cameras[static_cast<std::size_t>(aIndex)];
    if (camera == nullptr)
        return;
    if (_cameraService == nullptr)
    {
        Korvane::A::Verbose("No camera service: the camera stays.", kTag, this);
        return;
    }
    _cameraService->ChangeCamera(camera->Name());
}

void LocationService::Start()
{
    Korvane::KorInject::InjectMono(this);
}

void LocationService::Update()
{
    static constexpr std::array<Platform::KeyCode, 5> kKeys{Platform::KeyCode::Q, Platform::KeyCode::W,
                                                            Platform::KeyCode::E, Platform::KeyCode::R,
                                                            Platform::KeyCode::T};
    // The key's position is the camera index, so E picks camera 2; an index past the list is
    // ignored by ChangeCamera.
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        if (Platform::Input::GetKeyDown(kKeys[i]))
            ChangeCamera(static_cast<int>(i));
}
} // namespace Verdalune
