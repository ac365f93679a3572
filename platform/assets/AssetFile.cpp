/*
 * Looks up an object in a loaded file by splitting the path at its first slash: the part before it
 * picks a root, and that root's FindPath follows the rest.
 */
#include "platform/assets/AssetFile.h"

namespace Platform
{
SceneObject* AssetFile::FindObject(std::string_view aPath, std::string& aProblem) const
{
    if (aPath.empty())
    {
        if (objects.size() == 1)
            return objects.front().get();
        aProblem = "`" + resourcePath + "` holds " + std::to_string(objects.size()) +
                   " root objects; name one with `" + resourcePath + "#Name`";
        return nullptr;
    }
    const std::size_t slash = aPath.find('/');
    const std::string_view rootName = aPath.substr(0, slash);
    for (const auto& root : objects)
        if (root->Name() == rootName)
        {
            SceneObject* found =
                slash == std::string_view::npos ? root.get() : root->FindPath(aPath.substr(slash + 1));
            if (found != nullptr)
                return found;
            // Only the first root with a matching name is searched; a later root of the same name
            // isn't tried.
            break;
        }
    aProblem = "no object `" + std::string(aPath) + "` in `" + resourcePath + "`";
    return nullptr;
}
} // namespace Platform
