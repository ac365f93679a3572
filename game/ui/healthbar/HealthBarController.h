#pragma once

#include "framework/core/ISystem.h"
#include "framework/inject/InjectAttribute.h"
#include "game/ui/healthbar/HealthBarItem.h"
#include "game/ui/kit/IController.h"
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

namespace Platform
{
class Camera;
class UiRoot;
} // namespace Platform

namespace Verdalune
{
class HealthBarView;

/// Health bars over characters, by index: ask for a bar, then move and update it in world or UI
/// coordinates, and give it back. The layer shows while a level is played.
class HealthBarController : public Korvane::ISystem, public IController
{
public:
    static constexpr const char* ViewPath = "UI/HealthBarView/HealthBarView";

    Platform::UiRoot* uiRoot = nullptr;
    static void DeclareInjections(Korvane::KorInjectTable<HealthBarController>& aTable)
    {
        aTable.Field(&HealthBarController::uiRoot);
    }

    void Show() override;
    void Hide() override;
    /// -1 without a view.
    int RequestBar(HealthBarKind aKind);
    void ReleaseBar(int aIndex);
    void SetPosition(int aBarIndex, const Platform::Vector3& aPosition);
    void SetPositionWorld(int aBarIndex, const Platform::Vector3& aWorldPosition);
    void UpdateBar(int aBarIndex, float aValue, const Platform::Vector3& aPosition);
    void UpdateBarWorld(int aBarIndex, float aValue, const Platform::Vector3& aWorldPosition);
    Platform::Vector3 ConvertToUICoordinates(const Platform::Vector3& aWorldPosition) const;

    HealthBarView* View() const { return _view.Get(); }

    void AddedToEngine() override;
    void RemovedFromEngine() override;

private:
    Platform::Ref<HealthBarView> _view;
    Platform::Ref<Platform::Camera> _worldCamera;
};
} // namespace Verdalune
