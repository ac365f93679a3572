#pragma once

#include <string>

namespace Platform
{
/// Where the UI reads the files its assets name (atlas images, fonts): relative paths are taken
/// from this folder, absolute ones as they are. The frame loop points it at the assets folder.
void SetUiFileRoot(std::string aFolder);
std::string ResolveUiFile(const std::string& aPath);
} // namespace Platform
