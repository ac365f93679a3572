#pragma once

#include "platform/scene/Component.h"

#include <memory>

namespace Platform
{
class DemoScene;

/// Puts the renderer's demo scene under its object when it awakes, so that the demo loads as a
/// scene asset like any level (assets/Scenes/Demo.json holds one object with this component).
class DemoSceneBuilder : public Component
{
    PLATFORM_COMPONENT(DemoSceneBuilder, Component)

public:
    DemoSceneBuilder();
    ~DemoSceneBuilder() override;

    void Awake() override;
    /// Null until the component has awoken.
    DemoScene* Demo() const { return _demo.get(); }

private:
    std::unique_ptr<DemoScene> _demo;
};
} // namespace Platform
