#pragma once

#include "platform/scene/TypeInfo.h"

namespace Verdalune
{
// Effect and sound identifiers: two enumerations with the same members, so that an object's
// effect and its sound for one event share a name.
// One member a line; clang-format reflows X-macro lists differently on every pass.
// clang-format off
#define VERDALUNE_EFFECT_MEMBERS(X) \
    X(None, 0) \
    X(AttackA, 1) \
    X(AttackB, 2) \
    X(AttackC, 3) \
    X(FireA, 4) \
    X(FireB, 5) \
    X(FireC, 6) \
    X(ActionA, 7) \
    X(ActionB, 8) \
    X(ActionC, 9) \
    X(LevelUp, 10) \
    X(Explosion, 11) \
    X(StateChanged, 12) \
    X(Kill, 13) \
    X(Healing, 14) \
    X(Revive, 15) \
    X(Pickup, 16) \
    X(Drop, 17) \
    X(HitA, 18) \
    X(HitB, 19) \
    X(HitC, 20) \
    X(Step, 21) \
    X(Jump, 22) \
    X(Landing, 23)
// clang-format on

// NOLINTNEXTLINE(bugprone-macro-parentheses): the name is an enumerator, not an expression
#define VERDALUNE_ENUM_MEMBER(name, value) name = value,
enum class EffectId
{
    VERDALUNE_EFFECT_MEMBERS(VERDALUNE_ENUM_MEMBER)
};
enum class SoundId
{
    VERDALUNE_EFFECT_MEMBERS(VERDALUNE_ENUM_MEMBER)
};
#undef VERDALUNE_ENUM_MEMBER
} // namespace Verdalune

#define VERDALUNE_ENUM_NAME(name, value) {#name, value},
PLATFORM_ENUM(Verdalune::EffectId, "EffectId", VERDALUNE_EFFECT_MEMBERS(VERDALUNE_ENUM_NAME))
PLATFORM_ENUM(Verdalune::SoundId, "SoundId", VERDALUNE_EFFECT_MEMBERS(VERDALUNE_ENUM_NAME))
#undef VERDALUNE_ENUM_NAME
