#pragma once

#include "framework/inject/InjectAttribute.h"
#include "game/flow/upgrades/UpgradeKind.h"
#include "game/world/cameras/ICameraService.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Verdalune
{
class PlayerUpgradeConfig;
struct UpgradeValue;

/// Lives beside Game for the whole run: the upgrade levels bought or earned in the current level,
/// the best progress reached in it, and the camera that goes with the movement level. Upgrades
/// last for one level and are never saved.
class LocationService : public Platform::Component
{
    PLATFORM_COMPONENT(LocationService, Platform::Component)

public:
    const PlayerUpgradeConfig* config = nullptr;
    /// One per movement level; their names name the virtual cameras.
    std::vector<Platform::Ref<Platform::SceneObject>> cameras;
    /// Keep the upgrades when the lobby reopens on the same level.
    bool clearOnlyAtNewLevel = false;
    int movementLevel = 0;
    int brushSizeLevel = 0;
    /// Best progress (0..1) reached in the current level.
    float lastProgress = 0;
    /// The displayed level number the upgrades belong to.
    int levelIndex = -1;

    ICameraService* GetCameraService() const { return _cameraService; }
    void SetCameraService(ICameraService* aService) { _cameraService = aService; }
    static void DeclareInjections(Korvane::KorInjectTable<LocationService>& aTable)
    {
        aTable.Property(&LocationService::SetCameraService);
    }

    /// The run's service from the injection container. Null, with a warning naming aSender, when
    /// the container holds none (a scene without it: upgrades then stay at level 0).
    static LocationService* FromContainer(const char* aSender);

    bool HasLevel(UpgradeKind aKind, int aLevel) const;
    /// The current level's values of that track, or null.
    const UpgradeValue* GetCurrentUpgradeValue(UpgradeKind aKind) const;
    /// The next level's values, or null at the last level.
    const UpgradeValue* GetNextUpgradeValue(UpgradeKind aKind) const;
    /// At the last level of the track or beyond; false for an unknown kind.
    bool IsMaxLevel(UpgradeKind aKind) const;
    /// -1 for an unknown kind.
    int GetCurrentUpgradeLevel(UpgradeKind aKind) const;
    /// Raises the track by one unless it is at its last level; true when it rose.
    bool IncreaseLevel(UpgradeKind aKind);
    int GetExperienceCount(int aLevel) const;

    /// When the lobby opens: a new level starts the upgrades and the best progress over.
    void CheckLevel();
    /// Levels and best progress back to 0.
    void Clear();
    /// Switches to the camera of the current movement level.
    void ChangeCamera();

    void Start() override;
    /// Q, W, E, R and T pick cameras 0 to 4 (a desktop aid).
    void Update() override;

private:
    void ChangeCamera(int aIndex);
    bool WarnNoConfig() const;

    ICameraService* _cameraService = nullptr;
    mutable bool _warnedNoConfig = false;
};
} // namespace Verdalune
