/*
 * Injects the camera service at start, then uses it for two calls, so the injection has to come
 * first.
 */
#include "game/world/cameras/CameraTarget.h"

#include "framework/inject/KorInject.h"
#include "framework/inject/KorInjectException.h"
#include "framework/log/A.h"
#include "game/world/cameras/ICameraService.h"

PLATFORM_DEFINE_TYPE(Verdalune::CameraTarget, "CameraTarget", PLATFORM_FIELD(cameraName))

namespace Verdalune
{
using Korvane::A;

void CameraTarget::Start()
{
    try
    {
        Korvane::KorInject::InjectMono(this);
    }
    catch (const Korvane::KorInjectException& aError)
    {
        A::Error(A::Format("'{0}' cannot get the camera service: {1}", Object().Name(), aError.what()),
                 "[CameraTarget]", this);
    }
    // Also covers the caught failure above: with the pointer still null, the error is logged and
    // the cameras stay as they are.
    if (CameraService == nullptr)
        return;
    CameraService->ChangeCamera(cameraName);
    CameraService->ChangeTargetToAll(&Object());
}
} // namespace Verdalune
