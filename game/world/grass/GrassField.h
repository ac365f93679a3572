#pragma once

#include "framework/core/KorEvent.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Korvane
{
class KorEntity;
class KorPoolable;
} // namespace Korvane

namespace Verdalune
{
class Grass;

/// A pooled tuft of grass blades. Taken from its pool it joins the engine and its blades rise one
/// after another; once all have risen it leaves the engine and stays grown until it goes back to
/// the pool, which sinks and hides its blades. All blades share one set of material overrides.
class GrassField : public Platform::Component
{
    PLATFORM_COMPONENT(GrassField, Platform::Component)

public:
    /// Seconds between the starts of two neighbouring blades.
    static constexpr float BladeDelay = 0.075f;
    static constexpr float MinBladeTime = 0.35f;
    static constexpr float MaxBladeTime = 0.7f;

    /// Rise profile of the blades over normalised time.
    Platform::Curve moveCurve;
    /// The blades among the object's children, found when it is created.
    std::vector<Grass*> grasses;

    void ShowGrass();
    void HideGrass();
    /// Ticks every blade; true once every blade has finished (at once without blades).
    bool GrowUpUpdate();
    /// Back to the pool.
    void Release();
    /// Joins the engine and shows the grass, as when taken from the pool.
    void OnGroundPainted();

    Korvane::KorEntity* Entity() const { return _entity; }

    void Awake() override;
    void OnDestroy() override;

private:
    Korvane::KorEntity* _entity = nullptr;
    Korvane::KorPoolable* _poolable = nullptr;
    Platform::MaterialPropertyBlock _materialPropertyBlock;
    Korvane::KorEventHandle _taken = 0;
    Korvane::KorEventHandle _returned = 0;
};
} // namespace Verdalune
