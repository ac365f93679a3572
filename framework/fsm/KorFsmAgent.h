#pragma once

#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace Korvane
{
class KorFsmPreset;
class KorFsmState;

/// A finite-state machine on a scene object. When created it instantiates every state of its
/// preset under its own object; the current state's object alone is active and its Execute runs
/// every frame. A switch is allowed along a listed transition, or when forced.
class KorFsmAgent : public Platform::Component
{
    PLATFORM_COMPONENT(KorFsmAgent, Platform::Component)

public:
    struct Pair
    {
        int from = 0;
        int to = 0;
    };

    const KorFsmPreset* finiteStateMachinePreset = nullptr;
    /// Logs rejected operations.
    bool debugLog = false;

    /// -1 when there is no current state.
    int CurrentStateIndex() const { return _currentStateIndex; }
    int DefaultStateIndex() const { return _defaultStateIndex; }
    KorFsmState* CurrentState() const { return _currentState; }
    const std::vector<KorFsmState*>& States() const { return _states; }
    const std::vector<Pair>& Transitions() const { return _transitions; }

    /// Appends aState; a default one becomes current at once (activated, entered). A state that
    /// is already listed is refused.
    void AddState(KorFsmState* aState, bool aIsDefault);
    /// Appends the pair even when it is already listed.
    void AddTransition(int aFromStateIndex, int aToStateIndex);
    /// Switches to the state at aToStateIndex along a listed transition, or in any case when
    /// aForce is set. False, and the current state kept, otherwise or for an index that names no
    /// state.
    bool PerformState(int aToStateIndex, bool aForce = false);
    /// No current state; every state object destroyed; no states or transitions.
    void Clear();
    bool Contains(const KorFsmState* aState) const;
    /// Destroys the state's object and drops every transition from or to its index; the other
    /// pairs keep their indices. Removing the current state leaves none current.
    void RemoveState(KorFsmState* aState);
    bool ContainsTransition(int aFromStateIndex, int aToStateIndex) const;
    /// Removes the first matching pair.
    void RemoveTransition(int aFromStateIndex, int aToStateIndex);

    void Awake() override;
    void Update() override;

private:
    bool IsStateIndex(int aIndex) const { return aIndex >= 0 && aIndex < static_cast<int>(_states.size()); }
    /// The state's object name for messages; "none" for an index that names no state.
    std::string NameAt(int aIndex) const;

    int _currentStateIndex = -1;
    int _defaultStateIndex = -1;
    std::vector<KorFsmState*> _states;
    KorFsmState* _currentState = nullptr;
    std::vector<Pair> _transitions;
};
} // namespace Korvane
