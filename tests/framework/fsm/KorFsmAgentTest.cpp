/*
 * Checks a state machine component built from a preset: which states it makes, which one runs, and
 * which switches it allows. A test fills the fixture's preset with state and transition items,
 * then makes an agent, which creates its states when its object is activated. The recording state
 * writes its hooks into the test's journal, so the order of create, enter, execute and exit can be
 * compared. Log lines are captured to check what is reported with and without debugLog. The last
 * test loads a preset from an asset file instead.
 */
#include "framework/fsm/KorFsmAgent.h"
#include "common/LogCapture.h"
#include "common/ScopedAssetRoot.h"
#include "common/StaticServices.h"
#include "framework/fsm/KorFsmPreset.h"
#include "framework/fsm/KorFsmState.h"
#include "framework/log/A.h"
#include "platform/assets/Assets.h"
#include "platform/log/EngineLog.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace FsmTest
{
// Records every hook into a journal shared by the test.
class RecordingState : public Korvane::KorFsmState
{
    PLATFORM_COMPONENT(RecordingState, Korvane::KorFsmState)

public:
    // The states are made from templates, so the journal reaches them through this shared pointer;
    // the fixture sets it and nulls it again.
    static inline std::vector<std::string>* journal = nullptr;
    Platform::SceneObject* createdFor = nullptr;

    void Create(Platform::SceneObject& aAgentObject) override
    {
        createdFor = &aAgentObject;
        Note("create");
    }
    void Enter() override { Note("enter"); }
    void Execute() override { Note("execute"); }
    void Exit() override { Note("exit"); }

private:
    void Note(const std::string& aWhat)
    {
        // The name is that of the object the state sits on. `create A`, from a template named `A
        // template`, shows that the object had its state's name before Create ran.
        if (journal != nullptr)
            journal->push_back(aWhat + " " + Object().Name());
    }
};
} // namespace FsmTest

// The asset text in the last test names the component by this string, so the two must match.
PLATFORM_DEFINE_TYPE(FsmTest::RecordingState, "FsmTestRecordingState")

namespace
{
using FsmTest::RecordingState;
using Korvane::KorFsmAgent;
using Korvane::KorFsmPreset;

class KorFsmAgentTest : public ::testing::Test
{
protected:
    KorFsmAgentTest()
    {
        Korvane::A::stripHtmlTags = true;
        // The tests read assertion messages, which release builds do not write by default.
        Korvane::A::writeAssertions = true;
        RecordingState::journal = &journal;
        world.CreateScene("Test");
        preset.name = "Fsm/Test";
    }
    ~KorFsmAgentTest() override
    {
        // This body runs before the members are destroyed, and the journal vector goes before the
        // world. Hooks that run during that teardown find null and write nothing.
        RecordingState::journal = nullptr;
        Korvane::A::stripHtmlTags = false;
        Korvane::A::writeAssertions = _writeAssertions;
    }

    void AddStateItem(const std::string& aName, bool aIsDefault, bool aWithState = true,
                      bool aWithTemplate = true)
    {
        Platform::SceneObject* source = nullptr;
        if (aWithTemplate)
        {
            // The preset item holds only a raw pointer, so this vector owns the template; growth
            // of the vector moves the owners, not the objects.
            templates.push_back(Platform::SceneObject::CreateDetached(aName + " template"));
            if (aWithState)
                templates.back()->AddComponent<RecordingState>();
            source = templates.back().get();
        }
        KorFsmPreset::StateItem item;
        item.name = aName;
        item.templateObject = source;
        item.isDefault = aIsDefault;
        preset.states.push_back(item);
    }

    // The indices count the state items in the order they were added.
    void AddTransitionItem(int aFrom, int aTo)
    {
        KorFsmPreset::TransitionItem item;
        item.fromStateIndex = aFrom;
        item.toStateIndex = aTo;
        preset.transitions.push_back(item);
    }

    /// An agent made with the preset (or none), awoken.
    KorFsmAgent& MakeAgent(bool aWithPreset = true, bool aDebugLog = false)
    {
        agentObject = world.CreateObject("Agent");
        // Inactive while the preset and debugLog are set, because the agent builds its states when
        // it awakes. The preset's items must therefore be added before this method is called.
        agentObject->SetActive(false);
        auto* agent = agentObject->AddComponent<KorFsmAgent>();
        agent->finiteStateMachinePreset = aWithPreset ? &preset : nullptr;
        agent->debugLog = aDebugLog;
        agentObject->SetActive(true);
        return *agent;
    }

    /// Three states A, B, C with B the default and the transitions B→C and C→A.
    KorFsmAgent& MakeThreeStates(bool aDebugLog = false)
    {
        AddStateItem("A", false);
        AddStateItem("B", true);
        AddStateItem("C", false);
        AddTransitionItem(1, 2);
        AddTransitionItem(2, 0);
        return MakeAgent(true, aDebugLog);
    }

    int Logged(const std::string& aText) const
    {
        int count = 0;
        for (const std::string& line : log)
            count += line.find(aText) != std::string::npos ? 1 : 0;
        return count;
    }

    StaticServicesGuard services; // first: resets before the world exists and after it is gone
    LogCapture log;
    Platform::World world;
    KorFsmPreset preset;
    std::vector<std::unique_ptr<Platform::SceneObject>> templates;
    Platform::SceneObject* agentObject = nullptr;
    std::vector<std::string> journal;

private:
    // Member initialisers run before the constructor body, so this holds the value from before the
    // fixture switched assertions on.
    bool _writeAssertions = Korvane::A::writeAssertions; // restored after the test
};

TEST_F(KorFsmAgentTest, CreationMakesEveryStateAndKeepsOnlyTheDefaultActive)
{
    KorFsmAgent& agent = MakeThreeStates();
    ASSERT_EQ(agent.States().size(), 3u);
    EXPECT_EQ(agent.DefaultStateIndex(), 1);
    EXPECT_EQ(agent.CurrentStateIndex(), 1);
    EXPECT_EQ(agent.CurrentState(), agent.States()[1]);
    ASSERT_EQ(agentObject->ChildCount(), 3u);
    const char* names[] = {"A", "B", "C"};
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(agentObject->Child(i).Name(), names[i]);
        EXPECT_EQ(agentObject->Child(i).ActiveSelf(), i == 1);
        EXPECT_EQ(static_cast<RecordingState*>(agent.States()[i])->createdFor, agentObject);
    }
    // The default state is entered as soon as it is made, before C is created, so its Enter cannot
    // count on later states.
    EXPECT_EQ(journal, (std::vector<std::string>{"create A", "create B", "enter B", "create C"}));
    EXPECT_EQ(agent.Transitions().size(), 2u);
}

TEST_F(KorFsmAgentTest, OnlyTheCurrentStateExecutesEachFrame)
{
    MakeThreeStates();
    journal.clear();
    world.Update();
    world.Update();
    EXPECT_EQ(journal, (std::vector<std::string>{"execute B", "execute B"}));
}

TEST_F(KorFsmAgentTest, SwitchesOnlyAlongListedTransitionsUnlessForced)
{
    KorFsmAgent& agent = MakeThreeStates(true);
    journal.clear();
    // Only 1 to 2 and 2 to 0 are listed, so 1 to 0 is refused; the journal below shows that no
    // exit or enter ran for it.
    EXPECT_FALSE(agent.PerformState(0));
    EXPECT_EQ(agent.CurrentStateIndex(), 1);
    EXPECT_EQ(Logged("Can't find transition from `B` to `A` state!"), 1);

    EXPECT_TRUE(agent.PerformState(2));
    EXPECT_EQ(agent.CurrentStateIndex(), 2);
    EXPECT_FALSE(agentObject->Child(1).ActiveSelf());
    EXPECT_TRUE(agentObject->Child(2).ActiveSelf());

    EXPECT_TRUE(agent.PerformState(1, true));
    EXPECT_EQ(agent.CurrentState(), agent.States()[1]);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit B", "enter C", "exit C", "enter B"}));

    // Forcing skips the transition check but not the range check: 7 is past the three states.
    EXPECT_FALSE(agent.PerformState(7, true));
    EXPECT_EQ(agent.CurrentStateIndex(), 1);
}

TEST_F(KorFsmAgentTest, WithoutDefaultNothingRunsUntilAForcedSwitch)
{
    AddStateItem("A", false);
    AddStateItem("B", false);
    AddTransitionItem(0, 1);
    KorFsmAgent& agent = MakeAgent();
    EXPECT_EQ(agent.CurrentStateIndex(), -1);
    EXPECT_EQ(agent.CurrentState(), nullptr);
    journal.clear();
    world.Update();
    EXPECT_TRUE(journal.empty());
    // With no current state the index is -1, and no listed pair starts there, so only a forced
    // switch can begin.
    EXPECT_FALSE(agent.PerformState(1));
    EXPECT_TRUE(agent.PerformState(0, true));
    world.Update();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "execute A"}));
    EXPECT_EQ(Logged("Can't find transition"), 0) << "rejections are silent without debugLog";
}

TEST_F(KorFsmAgentTest, RemovingAStateKeepsTheIndicesOfOtherTransitions)
{
    KorFsmAgent& agent = MakeThreeStates();
    agent.AddTransition(0, 2);
    agent.AddTransition(0, 1);
    Korvane::KorFsmState* middle = agent.States()[1];
    agent.RemoveState(middle);
    // Destruction is deferred to this flush, so the child count is read after it.
    world.FlushDestroyed();

    EXPECT_FALSE(agent.Contains(middle));
    EXPECT_EQ(agent.States().size(), 2u);
    EXPECT_EQ(agentObject->ChildCount(), 2u);
    // The pairs were 1-2, 2-0, 0-2 and 0-1. Those that touch 1 are gone, and the others keep their
    // numbers even though C now sits at position 1.
    EXPECT_TRUE(agent.ContainsTransition(2, 0));
    EXPECT_TRUE(agent.ContainsTransition(0, 2));
    EXPECT_FALSE(agent.ContainsTransition(1, 2));
    EXPECT_FALSE(agent.ContainsTransition(0, 1));
    EXPECT_EQ(agent.CurrentStateIndex(), -1) << "the removed state was the current one";
}

TEST_F(KorFsmAgentTest, CurrentIndexFollowsItsStateWhenAnEarlierOneGoes)
{
    KorFsmAgent& agent = MakeThreeStates();
    // A sat before the current state, so B moves from index 1 to 0 and stays current.
    agent.RemoveState(agent.States()[0]);
    EXPECT_EQ(agent.CurrentStateIndex(), 0);
    EXPECT_EQ(agent.CurrentState()->Object().Name(), "B");
}

TEST_F(KorFsmAgentTest, DuplicatesAreReportedWithDebugLog)
{
    KorFsmAgent& agent = MakeThreeStates(true);
    agent.AddState(agent.States()[0], false);
    EXPECT_EQ(agent.States().size(), 3u);
    EXPECT_EQ(Logged("Can't to add state `A` because it is already exists!"), 1);

    agent.AddTransition(1, 2);
    EXPECT_EQ(Logged("Transition from `B` to `C already exists!"), 1);
    EXPECT_EQ(agent.Transitions().size(), 3u) << "the pair is appended anyway";
    // Each call takes out one pair; with 1 to 2 stored twice, the second call is needed before it
    // is gone.
    agent.RemoveTransition(1, 2);
    EXPECT_TRUE(agent.ContainsTransition(1, 2));
    agent.RemoveTransition(1, 2);
    EXPECT_FALSE(agent.ContainsTransition(1, 2));
}

TEST_F(KorFsmAgentTest, ClearDestroysEveryState)
{
    KorFsmAgent& agent = MakeThreeStates();
    agent.Clear();
    world.FlushDestroyed();
    EXPECT_EQ(agent.CurrentStateIndex(), -1);
    EXPECT_TRUE(agent.States().empty());
    EXPECT_TRUE(agent.Transitions().empty());
    EXPECT_EQ(agentObject->ChildCount(), 0u);
}

TEST_F(KorFsmAgentTest, MissingPresetIsAlwaysReported)
{
    // debugLog is off here, so this message does not depend on it.
    KorFsmAgent& agent = MakeAgent(false);
    EXPECT_EQ(Logged("KorFsmAgent `Agent` have no FSM preset."), 1);
    EXPECT_EQ(agent.CurrentStateIndex(), -1);
}

TEST_F(KorFsmAgentTest, BrokenStateItemsAreAssertedAndLeftOut)
{
    AddStateItem("NoTemplate", false, true, false);
    AddStateItem("NoState", false, false);
    AddStateItem("Good", true);
    KorFsmAgent& agent = MakeAgent();
    world.FlushDestroyed();
    EXPECT_EQ(Logged("State `NoTemplate` of the FSM preset `Fsm/Test` has no template!"), 1);
    EXPECT_EQ(Logged("Object `NoState` has no KorFsmState component!"), 1);
    // Only the third item survives, so Good is the sole state, at index 0 rather than its preset
    // index 2.
    ASSERT_EQ(agent.States().size(), 1u);
    EXPECT_EQ(agent.CurrentState()->Object().Name(), "Good");
    EXPECT_EQ(agentObject->ChildCount(), 1u);
}

TEST_F(KorFsmAgentTest, PresetFileNamesItsTemplatesAndTransitions)
{
    const ScopedAssetRoot assets;
    // A `#` name refers to an entry of `objects` in the same file. Open leaves isDefault out, and
    // Closed is the state that starts.
    assets.Write("Fsm/door", R"({
      "asset": {"type": "KorFsmPreset", "fields": {
        "states": [{"name": "Closed", "template": "#Closed", "isDefault": true, "position": [10, 20]},
                   {"name": "Open", "template": "#Open"}],
        "transitions": [{"fromStateIndex": 0, "toStateIndex": 1}],
        "properties": [{"name": "locked", "kind": "Bool", "boolValue": true}]}},
      "objects": [{"name": "Closed", "components": [{"type": "FsmTestRecordingState"}]},
                  {"name": "Open", "components": [{"type": "FsmTestRecordingState"}]}]
    })");
    const auto* door = Platform::Assets::Load<KorFsmPreset>("Fsm/door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->properties.at(0).kind, Korvane::PropKind::Bool);

    // Set up by hand because MakeAgent assigns the fixture's own preset.
    agentObject = world.CreateObject("Door");
    agentObject->SetActive(false);
    auto* agent = agentObject->AddComponent<KorFsmAgent>();
    agent->finiteStateMachinePreset = door;
    agentObject->SetActive(true);
    EXPECT_EQ(agent->CurrentState()->Object().Name(), "Closed");
    EXPECT_TRUE(agent->PerformState(1));
    // The file lists only 0 to 1, so there is no way back without forcing.
    EXPECT_FALSE(agent->PerformState(0));
}
} // namespace
