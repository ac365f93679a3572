#pragma once

#include <string>

namespace Verdalune
{
/// The level number as every screen shows it: "关卡 {number}".
inline std::string LevelLabelText(int aLevel)
{
    return "关卡 " + std::to_string(aLevel);
}
} // namespace Verdalune
