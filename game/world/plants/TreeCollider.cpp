/*
 * Switches a tree between blocked and open by toggling its solid collider and repainting its
 * footprint. Both public calls go through Apply, which looks up the components first, so they also
 * work before Start has run.
 */
#include "game/world/plants/TreeCollider.h"

#include "framework/log/A.h"
#include "game/world/painting/GrassFreeRectBrush.h"
#include "game/world/painting/PaintAgent.h"
#include "platform/physics/Collider.h"

PLATFORM_DEFINE_TYPE(Verdalune::TreeCollider, "TreeCollider", PLATFORM_FIELD(unlockLevel).Min(0))

namespace Verdalune
{
void TreeCollider::Start()
{
    Find();
}

void TreeCollider::Find()
{
    if (_found)
        return;
    // Set before the search, so a missing component is also remembered and the warning is logged
    // once. The warning names just the first part missing, in the order collider, PaintAgent,
    // brush.
    _found = true;
    _colliderComponent = nullptr;
    // The first collider that is not a trigger: the tree's trunk.
    for (const auto& component : Object().Components())
        if (auto* collider = dynamic_cast<Platform::Collider*>(component.get());
            collider != nullptr && !collider->isTrigger)
        {
            _colliderComponent = collider;
            break;
        }
    _paintAgent = GetComponent<PaintAgent>();
    _brush = GetComponent<GrassFreeRectBrush>();
    if (_colliderComponent == nullptr || _paintAgent == nullptr || _brush == nullptr)
        Korvane::A::Warning(
            Korvane::A::Format("Tree collider '{0}' lacks a {1}: the part it lacks is left out.",
                               Object().Name(),
                               _colliderComponent == nullptr ? "collider"
                               : _paintAgent == nullptr      ? "PaintAgent"
                                                             : "GrassFreeRectBrush"),
            "[TreeCollider]", this);
}

void TreeCollider::EnableCollider()
{
    Apply(true);
}

void TreeCollider::DisableCollider()
{
    Apply(false);
}

void TreeCollider::Apply(bool aIsSolid)
{
    Find();
    if (_colliderComponent != nullptr)
        _colliderComponent->SetEnabled(aIsSolid);
    // The collider has been switched by now, so a tree without a brush or agent still blocks or
    // opens. Each call paints again, even if the tree's state has not changed.
    if (_brush == nullptr || _paintAgent == nullptr)
        return;
    _brush->forcePaint = true;
    _brush->grassFree = aIsSolid;
    _paintAgent->Paint();
}
} // namespace Verdalune
