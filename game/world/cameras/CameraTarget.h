#pragma once

#include "framework/inject/InjectAttribute.h"
#include "platform/scene/Component.h"

#include <string>

namespace Verdalune
{
class ICameraService;

/// Points the in-game camera at its object when it starts: activates the named virtual camera and
/// makes this object the target of every virtual camera.
class CameraTarget : public Platform::Component
{
    PLATFORM_COMPONENT(CameraTarget, Platform::Component)

public:
    std::string cameraName = "InGame";
    ICameraService* CameraService = nullptr;

    static void DeclareInjections(Korvane::KorInjectTable<CameraTarget>& aTable)
    {
        aTable.Field(&CameraTarget::CameraService);
    }

    void Start() override;
};
} // namespace Verdalune
