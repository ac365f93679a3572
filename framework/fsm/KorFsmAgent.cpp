/*
 * Runs a state machine whose states are components on child objects. Awake instantiates the
 * preset's templates and passes each through AddState, then lists the transitions; Update forwards
 * each frame to the current state. PerformState makes the switches, checking the transition list
 * unless forced. The current state is held both as an index and as a pointer, and the methods that
 * change one update the other, since transitions are matched by index while calls go through the
 * pointer.
 */
#include "framework/fsm/KorFsmAgent.h"

#include "framework/fsm/KorFsmPreset.h"
#include "framework/fsm/KorFsmState.h"
#include "framework/log/A.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <algorithm>

PLATFORM_DEFINE_TYPE(Korvane::KorFsmAgent, "KorFsmAgent", PLATFORM_FIELD(finiteStateMachinePreset),
                     PLATFORM_FIELD(debugLog))

namespace Korvane
{
namespace
{
constexpr const char* kTag = "[KorFsmAgent]";
}

void KorFsmAgent::Awake()
{
    _currentStateIndex = -1;
    if (finiteStateMachinePreset == nullptr)
    {
        A::Warning("KorFsmAgent `" + Object().Name() + "` have no FSM preset.", kTag, this);
        return;
    }
    const KorFsmPreset& preset = *finiteStateMachinePreset;
    const auto firstDefault =
        std::find_if(preset.states.begin(), preset.states.end(),
                     [](const KorFsmPreset::StateItem& aItem) { return aItem.isDefault; });
    // This is the position in the preset of the first item flagged as default, or -1 when none is.
    _defaultStateIndex =
        firstDefault != preset.states.end() ? static_cast<int>(firstDefault - preset.states.begin()) : -1;

    for (const KorFsmPreset::StateItem& item : preset.states)
    {
        // The condition describes the failure, not the expectation. The check after it skips the
        // item whatever the assert does.
        A::Assert(item.templateObject == nullptr,
                  "State `" + item.name + "` of the FSM preset `" + preset.name + "` has no template!", kTag,
                  this, true);
        if (item.templateObject == nullptr)
            continue;
        Platform::SceneObject* copy = Platform::World::Current().Instantiate(*item.templateObject, &Object());
        if (copy == nullptr)
            continue;
        copy->SetName(item.name);
        auto* state = copy->GetComponent<KorFsmState>();
        A::Assert(state == nullptr, "Object `" + copy->Name() + "` has no KorFsmState component!", kTag, this,
                  true);
        if (state == nullptr)
        {
            // The copy is already parented to the agent, so it is destroyed rather than left
            // behind as a child without a state.
            Platform::World::Current().Destroy(*copy);
            continue;
        }
        // Create comes before AddState because a default state is entered inside AddState and must
        // be set up by then. Deactivating first leaves activation to AddState and PerformState.
        state->Create(Object());
        copy->SetActive(false);
        AddState(state, item.isDefault);
    }
    // Transitions follow the states so that the duplicate warning can look up state names.
    for (const KorFsmPreset::TransitionItem& item : preset.transitions)
        AddTransition(item.fromStateIndex, item.toStateIndex);
}

void KorFsmAgent::Update()
{
    if (_currentStateIndex >= 0 && _currentState != nullptr)
        _currentState->Execute();
}

void KorFsmAgent::AddState(KorFsmState* aState, bool aIsDefault)
{
    if (aState == nullptr)
        return;
    if (Contains(aState))
    {
        if (debugLog)
            A::Warning("Can't to add state `" + aState->Object().Name() + "` because it is already exists!",
                       kTag, this);
        return;
    }
    _states.push_back(aState);
    if (!aIsDefault)
        return;
    // The appended state is last: as the third in the list it gets index 2.
    _currentStateIndex = static_cast<int>(_states.size()) - 1;
    _currentState = aState;
    aState->Object().SetActive(true);
    aState->Enter();
}

void KorFsmAgent::AddTransition(int aFromStateIndex, int aToStateIndex)
{
    // A duplicate is only reported, then stored anyway; RemoveTransition erases one copy, so a
    // pair listed twice stays allowed after one removal.
    if (debugLog && ContainsTransition(aFromStateIndex, aToStateIndex))
        A::Warning("Transition from `" + NameAt(aFromStateIndex) + "` to `" + NameAt(aToStateIndex) +
                       " already exists!",
                   kTag, this);
    _transitions.push_back({aFromStateIndex, aToStateIndex});
}

bool KorFsmAgent::PerformState(int aToStateIndex, bool aForce)
{
    // Forcing skips the transition check but not the range check. With no current state the source
    // index is -1, so an unforced switch needs a listed pair starting at -1.
    if (!IsStateIndex(aToStateIndex) || (!aForce && !ContainsTransition(_currentStateIndex, aToStateIndex)))
    {
        if (debugLog)
            A::Warning("Can't find transition from `" + NameAt(_currentStateIndex) + "` to `" +
                           NameAt(aToStateIndex) + "` state!",
                       kTag, this);
        return false;
    }
    if (_currentState != nullptr)
    {
        // Exit runs while the old object is still active, and the new one is activated before
        // Enter. Both current fields change in between, so Enter already sees the new state as
        // current. A switch to the same state runs Exit and then Enter on it.
        _currentState->Exit();
        _currentState->Object().SetActive(false);
    }
    _currentStateIndex = aToStateIndex;
    _currentState = _states[static_cast<std::size_t>(aToStateIndex)];
    _currentState->Object().SetActive(true);
    _currentState->Enter();
    return true;
}

void KorFsmAgent::Clear()
{
    // The current state is dropped without a call to Exit.
    _currentStateIndex = -1;
    _currentState = nullptr;
    for (KorFsmState* state : _states)
        Platform::World::Current().Destroy(state->Object());
    _states.clear();
    _transitions.clear();
}

bool KorFsmAgent::Contains(const KorFsmState* aState) const
{
    return std::find(_states.begin(), _states.end(), aState) != _states.end();
}

void KorFsmAgent::RemoveState(KorFsmState* aState)
{
    const auto found = std::find(_states.begin(), _states.end(), aState);
    if (found == _states.end())
        return;
    // The index is taken before the erase, which invalidates the iterator; the transition filter
    // below still needs it.
    const int index = static_cast<int>(found - _states.begin());
    Platform::World::Current().Destroy(aState->Object());
    _states.erase(found);
    // Removing state 1 from the pairs 0-1, 1-2 and 0-2 leaves only 0-2.
    std::erase_if(_transitions,
                  [index](const Pair& aPair) { return aPair.from == index || aPair.to == index; });
    // The current index follows its state, so it never names another one.
    if (aState == _currentState)
        _currentState = nullptr;
    // Erasing an earlier state shifts the current one down: with state 2 current, removing state 0
    // makes the index 1.
    const auto current = std::find(_states.begin(), _states.end(), _currentState);
    _currentStateIndex = _currentState != nullptr ? static_cast<int>(current - _states.begin()) : -1;
}

bool KorFsmAgent::ContainsTransition(int aFromStateIndex, int aToStateIndex) const
{
    return std::any_of(_transitions.begin(), _transitions.end(),
                       [&](const Pair& aPair)
                       { return aPair.from == aFromStateIndex && aPair.to == aToStateIndex; });
}

void KorFsmAgent::RemoveTransition(int aFromStateIndex, int aToStateIndex)
{
    const auto found = std::find_if(_transitions.begin(), _transitions.end(),
                                    [&](const Pair& aPair)
                                    { return aPair.from == aFromStateIndex && aPair.to == aToStateIndex; });
    if (found != _transitions.end())
        _transitions.erase(found);
}

std::string KorFsmAgent::NameAt(int aIndex) const
{
    // The range check lets messages name the source even when the current index is -1.
    return IsStateIndex(aIndex) ? _states[static_cast<std::size_t>(aIndex)]->Object().Name()
                                : std::string("none");
}
} // namespace Korvane
