/*
 * Checks the labels that pop up at world points and are taken by kind from a pool: which pickups
 * merge, what happens when a kind runs out, and how a label rises, fades and follows its point.
 * SetUp makes the main camera before the controller, because a label's place on screen comes from
 * projecting its world point. A label is first in use, then free but still fading, then hidden, so
 * IsFree and IsVisible can both be true. The tests tell these stages apart by reading the pool
 * directly.
 */
#include "tests/game/ui/MenuFixture.h"

#include "game/ui/flyinglabels/FlyingLabel.h"
#include "game/ui/flyinglabels/FlyingLabelsController.h"
#include "game/ui/flyinglabels/LabelKind.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiLabel.h"

#include <algorithm>

using namespace Verdalune;
using MenuTesting::MenuFixture;
using Mode = FlyingLabelsController::ValueMode;

namespace
{
class FlyingLabelsTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        Platform::SceneObject* cameraObject = world.CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform().SetPosition({0, 10, -10});
        cameraObject->GetTransform().SetEulerAngles({45, 0, 0});
        cameraObject->AddComponent<Platform::Camera>();
        labels = menu->Create<FlyingLabelsController>();
        ASSERT_FALSE(labels->Pool().empty());
    }

    // Returns the labels in pool order, not in order of spawning. A label that is already free but
    // still fading is included, as it stays visible until the fade ends.
    std::vector<FlyingLabel*> Visible(const std::string& aKind = "Coin") const
    {
        std::vector<FlyingLabel*> visible;
        for (FlyingLabel* label : labels->Pool())
            if (label->IsVisible() && label->kind == aKind)
                visible.push_back(label);
        return visible;
    }
    // The size is read from the pool, so the tests below hold for whatever number of Coin labels
    // the view sets up.
    int CoinLabelsInPool() const
    {
        return static_cast<int>(std::count_if(labels->Pool().begin(), labels->Pool().end(),
                                              [](FlyingLabel* aLabel) { return aLabel->kind == "Coin"; }));
    }

    FlyingLabelsController* labels = nullptr;
};
} // namespace

// Pickups of one coin each, the second while the first label shows: which merge into one label.
struct MergeCase
{
    const char* name;
    Platform::Vector3 second;
    Mode mode;
    int expectedLabels;
    const char* expectedText; // of the first label
};

class LabelMerging : public FlyingLabelsTest, public testing::WithParamInterface<MergeCase>
{
};

TEST_P(LabelMerging, NearLabelsOfOneKindMergeOnXAndYOnly)
{
    const MergeCase& c = GetParam();
    labels->SpawnLabel(1, {0, 1, 0}, LabelKind::Coin, Mode::Add);
    Run(0.2f);
    labels->SpawnLabel(1, c.second, LabelKind::Coin, c.mode);
    // Read without a step after the second spawn: a spawn shows or merges its label at once.
    const std::vector<FlyingLabel*> visible = Visible();
    ASSERT_EQ(static_cast<int>(visible.size()), c.expectedLabels);
    // With Replace the merged label shows the second value, so "+1" alone looks like no merge at
    // all; the label count of 1 is what tells the two apart.
    EXPECT_EQ(visible.front()->Caption(), c.expectedText);
    EXPECT_EQ(labels->LabelsInUse(), c.expectedLabels);
}

// The merge distance on X lies between 0.5 and 0.8 units. Five units along Z still merge, so depth
// takes no part in it.
INSTANTIATE_TEST_SUITE_P(Pickups, LabelMerging,
                         testing::Values(MergeCase{"HalfAUnitApartAdd", {0.5f, 1, 0}, Mode::Add, 1, "+2"},
                                         MergeCase{
                                             "HalfAUnitApartReplace", {0.5f, 1, 0}, Mode::Replace, 1, "+1"},
                                         MergeCase{"PointEightApart", {0.8f, 1, 0}, Mode::Add, 2, "+1"},
                                         MergeCase{"FiveUnitsAlongZ", {0, 1, 5}, Mode::Add, 1, "+2"}),
                         [](const testing::TestParamInfo<MergeCase>& aInfo) { return aInfo.param.name; });

TEST_F(FlyingLabelsTest, KindsDoNotMergeAndTextLabelsShowTheirText)
{
    labels->SpawnLabel(1, {0, 1, 0}, LabelKind::Coin, Mode::Add);
    // Same point and same moment as the coin label, so only the kind can keep the two apart.
    labels->SpawnLabel("Nice!", {0, 1, 0}, LabelKind::Default);
    ASSERT_EQ(Visible("Coin").size(), 1u);
    ASSERT_EQ(Visible("Default").size(), 1u);
    EXPECT_EQ(Visible("Default").front()->Caption(), "Nice!");
}

TEST_F(FlyingLabelsTest, AnExhaustedKindWarnsAndShowsNothing)
{
    const int pool = CoinLabelsInPool();
    // The labels stand 2 units apart, beyond the merge distance. Any closer and they would merge,
    // and the pool would never run out.
    for (int i = 0; i < pool; ++i)
        labels->SpawnLabel(1, {static_cast<float>(i) * 2, 1, 0}, "Coin", Mode::Add);
    EXPECT_FALSE(Logged("Can't spawn label"));
    // With no label near X 100 to merge into, this spawn needs a free one and finds none.
    labels->SpawnLabel(1, {100, 1, 0}, "Coin", Mode::Add);
    EXPECT_TRUE(Logged("Can't spawn label `Coin`"));
    EXPECT_EQ(static_cast<int>(Visible().size()), pool);
    // A kind with no label to give ends the same way as an exhausted one: a warning with its name,
    // and nothing shown.
    labels->SpawnLabel(1, {0, 1, 0}, "Gem", Mode::Add);
    EXPECT_TRUE(Logged("Can't spawn label `Gem`"));
}

// A pool that stays dry through a burst of pickups warns once, not once a frame; the dropped
// spawns are counted when a label is free again, and the next dry spell warns again.
TEST_F(FlyingLabelsTest, ADryPoolWarnsOncePerSpellAndCountsWhatItDropped)
{
    // Logged only tells whether a message was seen, so the repeats are counted here.
    const auto warnings = [this]
    {
        return std::count_if(problems.begin(), problems.end(),
                             [](const std::string& aText)
                             { return aText.find("Can't spawn label `Coin`") != std::string::npos; });
    };
    LogCapture info;
    const int pool = CoinLabelsInPool();
    // The last five spawns find the pool dry, each in a frame of its own, so a warning limited to
    // one per frame would still come five times.
    for (int i = 0; i < pool + 5; ++i)
    {
        labels->SpawnLabel(1, {static_cast<float>(i) * 2, 1, 0}, "Coin", Mode::Add);
        Step();
    }
    EXPECT_EQ(warnings(), 1);
    // The extra 1.5 s covers the fade after the lifetime, so that the whole pool is hidden and
    // free again.
    Run(Visible().front()->initialLifeTime + 1.5f);
    labels->SpawnLabel(1, {0, 1, 0}, "Coin", Mode::Add);
    EXPECT_EQ(Visible().size(), 1u);
    EXPECT_TRUE(info.Contains("5 were not shown"));
    // One label is still in use at X 0. The row starts at X 1, too far to merge, so only pool - 1
    // labels are free for pool spawns: the last one fails and starts the second dry spell.
    for (int i = 0; i < pool; ++i)
        labels->SpawnLabel(1, {static_cast<float>(i) * 2 + 1, 1, 0}, "Coin", Mode::Add);
    EXPECT_EQ(warnings(), 2);
}

TEST_F(FlyingLabelsTest, LabelRisesFadesAndGoesBackToThePool)
{
    labels->SpawnLabel(3, {0, 1, 0}, LabelKind::Coin, Mode::Add);
    FlyingLabel* label = Visible().front();
    const float startY = label->GetTransform().LocalPosition().y;
    Run(0.5f);
    // Half a second of rising at flyingSpeed, less a tenth as slack for how the frames fall.
    EXPECT_GT(label->GetTransform().LocalPosition().y, startY + 0.5f * label->flyingSpeed * 0.9f);
    EXPECT_FALSE(label->IsFree());
    // With the 0.5 s already run, the label is now about half a second past its lifetime, inside
    // the fade. The 1.1 s below take it past the end of the fade.
    Run(label->initialLifeTime);
    // Life over: free, but still fading and still visible.
    EXPECT_TRUE(label->IsFree());
    EXPECT_TRUE(label->IsVisible());
    Run(1.1f);
    EXPECT_FALSE(label->IsVisible());
    EXPECT_FALSE(label->Object().ActiveSelf());
    EXPECT_EQ(labels->LabelsInUse(), 0);
}

TEST_F(FlyingLabelsTest, MergingIntoAFadingLabelBringsItBack)
{
    labels->SpawnLabel(1, {0, 1, 0}, LabelKind::Coin, Mode::Add);
    FlyingLabel* label = Visible().front();
    Run(label->initialLifeTime + 0.3f);
    ASSERT_TRUE(label->IsFree());
    // The label is free by now, yet a near pickup must find it before another one is taken from
    // the pool. Its old value is still there to add to: 1 + 1 gives 2.
    labels->SpawnLabel(1, {0.2f, 1, 0}, LabelKind::Coin, Mode::Add);
    EXPECT_EQ(Visible().size(), 1u);
    EXPECT_FALSE(label->IsFree());
    EXPECT_EQ(label->Value(), 2);
    // By the end of this the old fade would have run for 1.5 s, long enough to hide the label had
    // it not been cancelled.
    Run(1.2f);
    EXPECT_TRUE(label->IsVisible()) << "the cancelled fade must not hide it";
    EXPECT_EQ(labels->LabelsInUse(), 1);
}

TEST_F(FlyingLabelsTest, LabelFollowsItsWorldPointOnScreen)
{
    labels->SpawnLabel(1, {0, 1, 0}, LabelKind::Coin, Mode::Add);
    FlyingLabel* label = Visible().front();
    const Platform::Vector3 expected = labels->ConvertToUICoordinates({0, 1, 0});
    EXPECT_NEAR(label->GetTransform().LocalPosition().x, expected.x, 0.01f);
    // Moving the camera to the right shifts the point to the left on screen. The label is placed
    // again during a frame, hence the step before comparing. The margin of 10 below shows that the
    // point really moved, or a label that stood still could pass.
    Platform::Camera::Main()->GetTransform().SetPosition({3, 10, -10});
    Step();
    const Platform::Vector3 moved = labels->ConvertToUICoordinates({0, 1, 0});
    EXPECT_LT(moved.x, expected.x - 10);
    EXPECT_NEAR(label->GetTransform().LocalPosition().x, moved.x, 0.01f);
}
