#pragma once

#include "platform/scene/TypeInfo.h"

namespace Verdalune
{
/// Kinds of flying labels; a member's name is the kind's string ("Coin").
enum class LabelKind
{
    Default = 0,
    Coin = 1
};
} // namespace Verdalune

PLATFORM_ENUM(Verdalune::LabelKind, "LabelKind", {"Default", 0}, {"Coin", 1})
