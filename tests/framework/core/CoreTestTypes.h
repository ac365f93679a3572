#pragma once
// Components and node types the core tests build entities from.

#include "framework/core/KorNode.h"
#include "platform/scene/Component.h"

namespace CoreTest
{
class Health : public Platform::Component
{
    PLATFORM_COMPONENT(Health, Platform::Component)

public:
    float value = 10;
};

class Armor : public Platform::Component
{
    PLATFORM_COMPONENT(Armor, Platform::Component)

public:
    float value = 1;
};

class Speed : public Platform::Component
{
    PLATFORM_COMPONENT(Speed, Platform::Component)

public:
    float value = 2;
};

/// Counts as a Speed for lookups, but is not a slot type of its own.
class Boost : public Speed
{
    PLATFORM_COMPONENT(Boost, Speed)
};

class Tag4 : public Platform::Component
{
    PLATFORM_COMPONENT(Tag4, Platform::Component)
};

class Tag5 : public Platform::Component
{
    PLATFORM_COMPONENT(Tag5, Platform::Component)
};

class Tag6 : public Platform::Component
{
    PLATFORM_COMPONENT(Tag6, Platform::Component)
};

class HealthNode : public Korvane::KorNode<>
{
public:
    CoreTest::Health* Health = nullptr;
    KOR_NODE(HealthNode, Korvane::KorNode<>, KOR_SLOT(Health))
};

class FighterNode : public Korvane::KorNode<>
{
public:
    CoreTest::Health* Health = nullptr;
    CoreTest::Armor* Armor = nullptr;
    KOR_NODE(FighterNode, Korvane::KorNode<>, KOR_SLOT(Health), KOR_SLOT(Armor))
};

/// Inherits FighterNode's slots (Entity, Health, Armor) and adds Speed.
class RunnerNode : public FighterNode
{
public:
    CoreTest::Speed* Speed = nullptr;
    KOR_NODE(RunnerNode, FighterNode, KOR_SLOT(Speed))
};

/// Two slots of one type: can't be matched.
class TwinNode : public Korvane::KorNode<>
{
public:
    CoreTest::Health* Health = nullptr;
    CoreTest::Health* Spare = nullptr;
    KOR_NODE(TwinNode, Korvane::KorNode<>, KOR_SLOT(Health), KOR_SLOT(Spare))
};
} // namespace CoreTest
