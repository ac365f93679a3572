/*
 * Joins relative paths onto a root folder shared by the whole process.
 */
#include "platform/ui/UiFiles.h"

namespace Platform
{
namespace
{
std::string& Root()
{
    static std::string root = "assets";
    return root;
}
} // namespace

void SetUiFileRoot(std::string aFolder)
{
    Root() = std::move(aFolder);
}

std::string ResolveUiFile(const std::string& aPath)
{
    // An empty root turns prefixing off; "a.png" otherwise becomes "assets/a.png".
    if (aPath.empty() || aPath.front() == '/' || Root().empty())
        return aPath;
    return Root() + "/" + aPath;
}
} // namespace Platform
