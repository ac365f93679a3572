#pragma once
// Component and data-asset types of the asset fuzz targets: one field of every kind, so that each
// reading path is reachable, and bounded fields for the range checks.
#include "platform/scene/Component.h"
#include "platform/scene/DataAsset.h"

#include <string>
#include <vector>

namespace FuzzTypes
{
enum class Mode
{
    Off = 0,
    On = 2
};

struct Entry
{
    PLATFORM_STRUCT(Entry)
    std::string label;
    Platform::Ref<Platform::SceneObject> target;
    std::vector<float> weights;
};

class Part : public Platform::Component
{
    PLATFORM_COMPONENT(Part, Platform::Component)
    int id = 0;
};

class Settings : public Platform::DataAsset
{
    PLATFORM_DATA_ASSET(Settings, Platform::DataAsset)
    std::vector<Entry> entries;
    Platform::Ref<Platform::SceneObject> prefab;
};

// One field of every kind, so that each reading path is reachable.
class Sample : public Platform::Component
{
    PLATFORM_COMPONENT(Sample, Platform::Component)
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string text;
    Platform::Vector2 v2{0};
    Platform::Vector3 v3{0};
    Platform::Vector4 v4{0};
    Platform::Quaternion rotation{1, 0, 0, 0};
    Platform::Color tint;
    Platform::Curve curve;
    Mode mode = Mode::Off;
    Platform::Ref<Platform::SceneObject> object;
    Platform::Ref<Part> part;
    const Settings* settings = nullptr;
    Entry entry;
    std::vector<Entry> entries;
    std::vector<std::vector<int>> grid;
};
} // namespace FuzzTypes

PLATFORM_ENUM(FuzzTypes::Mode, "Mode", {"Off", 0}, {"On", 2})
