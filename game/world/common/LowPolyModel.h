#pragma once

#include "platform/render/MeshBuilder.h"
#include "platform/scene/Component.h"

#include <memory>
#include <vector>

namespace Platform
{
class Mesh;
}

namespace Verdalune
{
/// A model described in the scene data as coloured primitives: when the object is made, the
/// parts are merged into one mesh with vertex colours and handed to the MeshRenderer beside it.
class LowPolyModel : public Platform::Component
{
    PLATFORM_COMPONENT(LowPolyModel, Platform::Component)

public:
    std::vector<Platform::MeshPart> parts;
    /// Faceted shading for every part (the low-poly look), whatever the parts say.
    bool flat = true;

    void Awake() override;

private:
    std::shared_ptr<Platform::Mesh> _mesh;
};
} // namespace Verdalune
