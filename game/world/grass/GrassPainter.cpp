/*
 * Turns ground paint announcements into pooled grass fields and remembers them for release. Start
 * checks the painter, the config and the pools, and subscribes only when all are present, so the
 * handler can use config without testing it. Each field taken is kept in _fields until
 * ReleaseGrass sends the whole list back.
 */
#include "game/world/grass/GrassPainter.h"

#include "framework/log/A.h"
#include "framework/pools/KorPool.h"
#include "game/world/grass/GrassField.h"
#include "game/world/grass/GrassSpawnConfig.h"
#include "game/world/painting/GroundPainter.h"
#include "platform/math/Math.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"

#include <cmath>

PLATFORM_DEFINE_TYPE(Verdalune::GrassPainter, "GrassPainter", PLATFORM_FIELD(config), PLATFORM_FIELD(offsetY),
                     PLATFORM_FIELD(maxRadiusOffset).Min(0), PLATFORM_FIELD(density).Range(0, 1))

namespace Verdalune
{
namespace
{
constexpr const char* kTag = "[GrassPainter]";
}

void GrassPainter::Start()
{
    _painter = GetComponent<GroundPainter>();
    _fields.reserve(ReservedFields);
    if (_painter == nullptr)
    {
        Korvane::A::Warning(
            Korvane::A::Format("Grass painter '{0}' has no GroundPainter beside it: no grass grows.",
                               Object().Name()),
            kTag, this);
        return;
    }
    // The null test comes first, so the later conditions can read the config.
    _ready = config != nullptr && !config->configs.empty() && config->TotalWeight() > 0;
    if (!_ready)
    {
        Korvane::A::Warning(
            Korvane::A::Format(
                "Grass painter '{0}': the spawn config `{1}` has no grass with a weight: no grass grows.",
                Object().Name(), config != nullptr ? config->name : std::string("(none)")),
            kTag, this);
        return;
    }
    // One entry without a template or a pool turns the whole painter off, even if the other
    // entries could grow.
    for (const GrassConfig& entry : config->configs)
        if (entry.templateObject == nullptr ||
            Korvane::KorPool::GetContainer(entry.templateObject->Name()) == nullptr)
        {
            Korvane::A::Warning(
                Korvane::A::Format("Grass painter '{0}': no pool holds the grass field `{1}` of `{2}` "
                                   "(see Pools/grass_pool): no grass grows.",
                                   Object().Name(),
                                   entry.templateObject != nullptr ? entry.templateObject->Name()
                                                                   : std::string("(none)"),
                                   config->name),
                kTag, this);
            _ready = false;
            return;
        }
    _painter->AddListener(GroundPaintDelegate::Bind<&GrassPainter::OnGroundPaint>(this));
}

void GrassPainter::OnDestroy()
{
    // _ready is true only when Start got as far as subscribing, so there is a listener to remove.
    // The painter may be destroyed before this component, hence the test that it is still live.
    if (_ready && GroundPainter::IsLive(_painter))
        _painter->RemoveListener(GroundPaintDelegate::Bind<&GrassPainter::OnGroundPaint>(this));
    _ready = false;
}

void GrassPainter::OnGroundPaint(PaintAgent* /*aAgent*/, const Platform::Vector3& aPosition)
{
    // At a density of 0.3 a draw of 0.25 grows a field and a draw of 0.31 does not.
    if (Platform::Random::Value() > density)
        return;
    const Platform::SceneObject* grassTemplate = config->GetRandomGrass();
    if (grassTemplate == nullptr)
        return;
    // Null when the pool gives no field; the announcement is then dropped without a log.
    auto* field = Korvane::KorPool::Get<GrassField>(grassTemplate->Name());
    if (field == nullptr)
        return;
    const float r = Platform::Random::Range(0, maxRadiusOffset + 0.01f);
    const float a = Platform::Random::Range(0, 360) * Platform::Math::Deg2Rad;
    Platform::Transform& transform = field->GetTransform();
    // Placing the field after it was taken does not show, because its blades stay inactive until
    // their first tick. The horizontal offset is a random direction and distance; offsetY is
    // fixed, and its default of -0.25 sets the field below the painted point.
    transform.SetPosition(aPosition + Platform::Vector3(r * std::cos(a), offsetY, r * std::sin(a)));
    // The quaternion is built from angles in radians, so the random degrees are converted; only
    // the turn about the vertical axis varies.
    transform.SetRotation(Platform::Quaternion(
        Platform::Vector3(0, Platform::Random::Range(0, 360) * Platform::Math::Deg2Rad, 0)));
    _fields.push_back(field);
}

void GrassPainter::ReleaseGrass()
{
    for (GrassField* field : _fields)
        field->Release();
    // Cleared so that a second clean-up does not return fields that are already back in their
    // pools or in use elsewhere.
    _fields.clear();
}
} // namespace Verdalune
