#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform
{
/// A reference written in an asset file: `[resource][#Root/Child/...][:ComponentType]`.
///   "Pools/sounds_pool"          another file (its data asset, or its only root object)
///   "#Stage/Gun/FirePoint"       an object of the same file, by names from one of its roots
///   "UI/Lobby#Lobby/Button"      an object of another file
///   "#Stage/Gun:WaterGun"        a component on that object (the first of that type)
struct AssetReference
{
    std::string resource;   // empty: the file that holds the reference
    std::string objectPath; // empty: the file itself, or its only root object
    std::string component;  // empty: the type the field asks for
    bool hasObjectPath = false;

    /// Null with aProblem set when the text is not a reference.
    static std::optional<AssetReference> Parse(std::string_view aText, std::string& aProblem);
};

/// Whether aPath may name a resource: relative, '/'-separated, no empty, "." or ".." parts.
bool IsValidResourcePath(std::string_view aPath);
} // namespace Platform
