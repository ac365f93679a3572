#pragma once

#include "platform/math/Math.h"
#include "platform/scene/DataAsset.h"

#include <string>
#include <vector>

namespace Korvane
{
enum class PropKind
{
    Bool = 0,
    Int = 1,
    Float = 2,
    Trigger = 3
};
} // namespace Korvane

PLATFORM_ENUM(Korvane::PropKind, "PropKind", {"Bool", 0}, {"Int", 1}, {"Float", 2}, {"Trigger", 3})

namespace Platform
{
class SceneObject;
}

namespace Korvane
{
/// A state machine's states (each a template carrying a KorFsmState), the allowed transitions
/// between them by index, and the default state.
class KorFsmPreset : public Platform::DataAsset
{
    PLATFORM_DATA_ASSET(KorFsmPreset, Platform::DataAsset)

public:
    struct StateItem
    {
        PLATFORM_STRUCT(StateItem)

        std::string name;
        /// Called "template" in files.
        Platform::Ref<Platform::SceneObject> templateObject;
        /// Layout in an editor only.
        Platform::Vector2 position{0, 0};
        bool isDefault = false;
    };

    struct TransitionItem
    {
        PLATFORM_STRUCT(TransitionItem)

        int fromStateIndex = 0;
        int toStateIndex = 0;
    };

    /// Kept for editors; the agent does not read them.
    struct PropItem
    {
        PLATFORM_STRUCT(PropItem)

        std::string name;
        PropKind kind = PropKind::Bool;
        bool boolValue = false;
        int intValue = 0;
        float floatValue = 0;
    };

    std::vector<StateItem> states;
    std::vector<TransitionItem> transitions;
    std::vector<PropItem> properties;
};
} // namespace Korvane
