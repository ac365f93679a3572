#pragma once

#include "platform/scene/Component.h"

namespace Korvane
{
/// Base of the states of a KorFsmAgent. The agent keeps only the current state's object active.
class KorFsmState : public Platform::Component
{
    PLATFORM_COMPONENT(KorFsmState, Platform::Component)

public:
    /// Once, when the agent makes the state; aAgentObject is the agent's scene object.
    virtual void Create(Platform::SceneObject& /*aAgentObject*/) {}
    /// When the state becomes current.
    virtual void Enter() {}
    /// Every frame while current.
    virtual void Execute() {}
    /// When another state takes over.
    virtual void Exit() {}
};
} // namespace Korvane
