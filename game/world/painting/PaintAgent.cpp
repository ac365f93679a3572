/*
 * Casts one ray per shot and passes a hit on tagged, still unpainted ground to the brush.
 * Initialize sizes the hit buffer and picks the brush; Paint walks the hits until one has a
 * GroundPainter, then asks that painter about the texel. PaintPoint and HasPaintPoint carry the
 * outcome to other code.
 */
#include "game/world/painting/PaintAgent.h"

#include "framework/log/A.h"
#include "game/world/common/ObjectTag.h"
#include "game/world/painting/GroundPainter.h"
#include "game/world/painting/IGroundBrush.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <span>

PLATFORM_DEFINE_TYPE(Verdalune::PaintAgent, "PaintAgent", PLATFORM_FIELD(firePoint),
                     PLATFORM_FIELD(groundMask), PLATFORM_FIELD(targetTag),
                     PLATFORM_FIELD(hitLimit).Range(0, 1024), PLATFORM_FIELD(points))

namespace Verdalune
{
using Korvane::A;

void PaintAgent::Initialize()
{
    if (_isInitialized)
        return;
    _isInitialized = true;
    // Sized once, so a later change of hitLimit does not resize the buffer. A limit of 0 or less
    // leaves it empty, and Paint then returns early.
    _hits.resize(static_cast<std::size_t>(std::max(hitLimit, 0)));
    for (const Platform::ComponentSlot& component : Object().Components())
    {
        if (auto* brush = dynamic_cast<IGroundBrush*>(component.get()))
        {
            _brush = brush;
            break;
        }
    }
}

void PaintAgent::OnDestroy()
{
    // Requests hold a raw pointer to their agent, so the painters are told before this one goes.
    GroundPainter::ForgetAgent(this);
}

void PaintAgent::Paint()
{
    Initialize();
    if (firePoint == nullptr || _hits.empty())
        return;
    if (targetTag == nullptr)
    {
        if (!_warnedNoTag)
            A::Warning(A::Format("'{0}' has no target tag, so its shots paint nothing.", Object().Name()),
                       "[PaintAgent]", this);
        _warnedNoTag = true;
        return;
    }
    const Platform::Transform& origin = firePoint->GetTransform();
    const std::size_t count =
        Platform::PhysicsWorld::Current().Raycast(origin.Position(), origin.Forward(), RayLength,
                                                  static_cast<std::uint32_t>(groundMask), std::span(_hits));
    if (count == 0)
        return;

    const std::string_view tag = targetTag->Tag();
    GroundPainter* painter = nullptr;
    const Platform::RaycastHit* hit = nullptr;
    for (std::size_t i = 0; i < count && painter == nullptr; ++i)
    {
        if (_hits[i].collider == nullptr || !_hits[i].collider->CompareTag(tag))
            continue;
        painter = _hits[i].collider->GetComponent<GroundPainter>();
        if (painter != nullptr)
            hit = &_hits[i];
        else
        {
            // A tagged collider without a painter clears the paint point, but the search goes on
            // and a later hit can still set it.
            HasPaintPoint = false;
            PaintPoint = Platform::Vector3(0);
        }
    }
    if (painter == nullptr)
        return;

    const int pixel = painter->GetPixel(hit->textureCoord);
    // The -1 test comes first so that GetMaskValue is not asked about a texel GetPixel could not
    // find.
    if (pixel == -1 || painter->GetMaskValue(pixel) == GroundPainter::PaintedPixel)
    {
        HasPaintPoint = false;
        PaintPoint = Platform::Vector3(0);
        return;
    }
    HasPaintPoint = true;
    PaintPoint = hit->point;
    if (_brush != nullptr)
        _brush->Paint(*painter, this, hit->textureCoord);
}
} // namespace Verdalune
