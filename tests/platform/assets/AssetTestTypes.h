/*
 * Declares the types that the JSON in the asset and range tests names. The macro inside a class
 * goes with a definition in the source file that lists its fields, so a new field needs an entry
 * in both places.
 */
#pragma once
// Component and data-asset types with one field of every kind the asset reader knows.

#include "platform/assets/AssetError.h"
#include "platform/scene/Component.h"
#include "platform/scene/DataAsset.h"

#include <filesystem>
#include <string>
#include <vector>

namespace AssetTest
{
// The values are neither zero-based nor adjacent, so code that took a name's position for its
// value would give 0 and 1 instead of 1 and 5.
enum class Size
{
    Small = 1,
    Large = 5
};

class Marker : public Platform::Component
{
    PLATFORM_COMPONENT(Marker, Platform::Component)
    int id = 0;
};

// Adds no field of its own; `id` comes from Marker.
class SpecialMarker : public Marker
{
    PLATFORM_COMPONENT(SpecialMarker, Marker)
};

class Palette : public Platform::DataAsset
{
    PLATFORM_DATA_ASSET(Palette, Platform::DataAsset)
    Platform::Color main;
};

class OtherAsset : public Platform::DataAsset
{
    PLATFORM_DATA_ASSET(OtherAsset, Platform::DataAsset)
};

struct Slot
{
    PLATFORM_STRUCT(Slot)
    std::string label;
    Platform::Ref<Platform::SceneObject> target;
    std::vector<int> counts;
};

class Everything : public Platform::Component
{
    PLATFORM_COMPONENT(Everything, Platform::Component)
    bool flag = false;
    // A non-zero default lets a test tell a field the file left alone from one that was set to
    // zero.
    int count = 7;
    float speed = 1.5f;
    std::string text = "default";
    Platform::Vector2 v2{0};
    Platform::Vector3 v3{0};
    Platform::Vector4 v4{0};
    Platform::Quaternion rotation{1, 0, 0, 0};
    Platform::Color tint;
    Platform::Curve curve;
    Size size = Size::Small;
    Platform::Ref<Platform::SceneObject> object;
    Platform::Ref<Marker> marker;
    // Does not own the palette; tests compare this pointer with the one the asset cache hands out.
    const Palette* palette = nullptr;
    Slot slot;
    std::vector<Slot> slots;
    std::vector<Platform::Ref<Platform::SceneObject>> objects;
};

struct Cell
{
    // Both members start inside the 1 to 3 range that Ranged puts on its cell, so a file may set
    // one and leave the other.
    PLATFORM_STRUCT(Cell)
    int x = 1;
    int y = 1;
};

/// Bounded fields: refused when out of range, except `volume`, which is clamped.
class Ranged : public Platform::Component
{
    // The scalar defaults lie within their registered bounds, for example `volume` at 0.5 in 0 to
    // 1, so a component with no fields set is valid.
    PLATFORM_COMPONENT(Ranged, Platform::Component)
    int count = 1;
    float speed = 1;
    float volume = 0.5f;
    Platform::Vector3 scale{1};
    std::vector<int> levels;
    Cell cell;
};

/// A data asset that points at templates, as pool presets do.
class TemplateList : public Platform::DataAsset
{
    PLATFORM_DATA_ASSET(TemplateList, Platform::DataAsset)
    std::vector<Platform::Ref<Platform::SceneObject>> templates;
    const Palette* palette = nullptr;
};

} // namespace AssetTest

// Repeats the enumerators by hand, so a change to Size has to be made here as well.
PLATFORM_ENUM(AssetTest::Size, "Size", {"Small", 1}, {"Large", 5})
