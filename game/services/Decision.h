#pragma once

#include "platform/scene/Component.h"

namespace Verdalune
{
/// One variant of an A/B test, chosen by RemoteConfig::GetDecision; the caller decides when to run
/// it. The base does nothing.
class Decision : public Platform::Component
{
    PLATFORM_COMPONENT(Decision, Platform::Component)

public:
    virtual void Execute() {}
};

/// Test variants that only announce themselves.
class DecisionA : public Decision
{
    PLATFORM_COMPONENT(DecisionA, Decision)

public:
    void Execute() override;
};

class DecisionB : public Decision
{
    PLATFORM_COMPONENT(DecisionB, Decision)

public:
    void Execute() override;
};
} // namespace Verdalune
