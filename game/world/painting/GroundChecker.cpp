/*
 * Start finds the painter and texel and subscribes only when it has both. OnPainted unsubscribes
 * once that texel is painted, and OnDestroy does so if that never happened. _listening tells
 * whether a subscription is still open.
 */
#include "game/world/painting/GroundChecker.h"

#include "game/world/common/ObjectTag.h"
#include "game/world/painting/GroundPainter.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

PLATFORM_DEFINE_TYPE(Verdalune::GroundChecker, "GroundChecker", PLATFORM_FIELD(tagID),
                     PLATFORM_FIELD(groundMask), PLATFORM_FIELD(pixel))

namespace Verdalune
{
void GroundChecker::Start()
{
    // Reset first, so that each early return below leaves no texel watched.
    pixel = -1;
    Platform::RaycastHit hit;
    const Platform::Vector3 origin = GetTransform().Position() + Platform::Vector3(0, 1, 0);
    if (tagID == nullptr || !Platform::PhysicsWorld::Current().Raycast(
                                origin, {0, -1, 0}, 10.0f, static_cast<std::uint32_t>(groundMask), hit))
        return;
    if (hit.collider == nullptr || !hit.collider->CompareTag(tagID->Tag()))
        return;
    _painter = hit.collider->GetComponent<GroundPainter>();
    if (_painter == nullptr)
        return;
    pixel = _painter->GetPixel(hit.textureCoord);
    if (pixel != -1)
    {
        _painter->AddListener(Listener());
        _listening = true;
    }
}

void GroundChecker::OnPainted(PaintAgent* aAgent, const Platform::Vector3& aPos)
{
    // Announcements for other texels arrive here too, so the state of the watched one decides.
    if (_painter->GetMaskValue(pixel) != GroundPainter::PaintedPixel)
        return;
    // Unsubscribing before the event is raised keeps a further announcement made by its listeners
    // from raising it again.
    _painter->RemoveListener(Listener());
    _listening = false;
    EventGroundPainted.Invoke(aAgent, aPos);
}

void GroundChecker::OnDestroy()
{
    // The painter may be destroyed first, so it is looked up among the live ones before the call.
    if (_listening && GroundPainter::IsLive(_painter))
        _painter->RemoveListener(Listener());
    _listening = false;
}
} // namespace Verdalune
