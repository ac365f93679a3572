/*
 * Splits the text of a reference into resource, object path and component type, and decides which
 * strings may name a resource. Parse cuts at the first '#' and at the first ':' from there on,
 * checks the parts that are present and hands the resource to IsValidResourcePath. Both look at
 * the text alone, so a reference that parses may still point at nothing.
 */
#include "platform/assets/AssetReference.h"

#include <algorithm>

namespace Platform
{
bool IsValidResourcePath(std::string_view aPath)
{
    if (aPath.empty())
        return false;
    for (char c : aPath)
        if (c == '\\' || c == '#' || c == ':' || c == '\0')
            return false;
    std::size_t start = 0;
    // The `<=` lets a trailing '/' be noticed: for "a/" the second round starts at 2, the size of
    // the text, and finds an empty part.
    while (start <= aPath.size())
    {
        const std::size_t slash = aPath.find('/', start);
        const std::string_view part =
            aPath.substr(start, slash == std::string_view::npos ? aPath.npos : slash - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return true;
}

std::optional<AssetReference> AssetReference::Parse(std::string_view aText, std::string& aProblem)
{
    AssetReference ref;
    const std::size_t hash = aText.find('#');
    // The search begins at '#', so in "a:b#c" no colon is found, "a:b" becomes the resource and
    // the path check refuses it.
    const std::size_t colon = aText.find(':', hash == std::string_view::npos ? 0 : hash);
    // npos is the largest size_t, so min gives the separator that exists, or the whole text when
    // there is neither.
    ref.resource = aText.substr(0, std::min(hash, colon));
    if (hash != std::string_view::npos)
    {
        ref.hasObjectPath = true;
        ref.objectPath =
            aText.substr(hash + 1, colon == std::string_view::npos ? aText.npos : colon - hash - 1);
        if (ref.objectPath.empty())
        {
            aProblem = "\"" + std::string(aText) + "\" names no object after '#'";
            return std::nullopt;
        }
        if (ref.objectPath.front() == '/' || ref.objectPath.back() == '/' ||
            ref.objectPath.find("//") != std::string::npos)
        {
            aProblem = "\"" + std::string(aText) + "\" has an empty name in its object path";
            return std::nullopt;
        }
    }
    if (colon != std::string_view::npos)
    {
        ref.component = aText.substr(colon + 1);
        if (ref.component.empty())
        {
            aProblem = "\"" + std::string(aText) + "\" names no component type after ':'";
            return std::nullopt;
        }
    }
    if (ref.resource.empty() && !ref.hasObjectPath)
    {
        aProblem = "\"" + std::string(aText) + "\" names neither a resource nor an object";
        return std::nullopt;
    }
    if (!ref.resource.empty() && !IsValidResourcePath(ref.resource))
    {
        aProblem =
            "\"" + ref.resource + "\" is not a resource path (relative, '/'-separated, without extension)";
        return std::nullopt;
    }
    return ref;
}
} // namespace Platform
