/*
 * Checks the component that turns touches on a button into five events, shrinks the button while
 * it is pressed, and changes its look when disabled or loading. Touches go through the fixture's
 * camera to the centre of the UI, where SetUp places the button, and the names of the events are
 * recorded in the order they arrive. The last test covers the helpers that animate alpha, position
 * and scale.
 */
#include "tests/game/ui/MenuFixture.h"

#include "game/ui/kit/PreloaderView.h"
#include "game/ui/kit/UIButtonTrigger.h"
#include "game/ui/kit/UIWidgetExtension.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTweenScale.h"

using namespace Verdalune;
using MenuTesting::MenuFixture;
using Platform::TouchPhase;

namespace
{
class UIButtonTriggerTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        buttonObject = world.CreateObject("Play", rootObject);
        // The sprite is added before the trigger, which initializes as soon as it is created. Its
        // size of 200 by 100 covers the centre, where the touches land.
        widget = buttonObject->AddComponent<Platform::UiSprite>();
        widget->width = 200;
        widget->height = 100;
        trigger = buttonObject->AddComponent<UIButtonTrigger>();
        for (auto* e : {&trigger->EventOver, &trigger->EventOut, &trigger->EventDown, &trigger->EventUp,
                        &trigger->EventClick})
            e->Add([this, e] { events.push_back(Name(e)); });
    }

    // The events share one type, so they are told apart by address. Whatever is not one of the
    // first four counts as a click, which holds because only the five events from SetUp are passed
    // in.
    std::string Name(const UIButtonTrigger::TriggerDelegate* aEvent) const
    {
        if (aEvent == &trigger->EventOver)
            return "over";
        if (aEvent == &trigger->EventOut)
            return "out";
        if (aEvent == &trigger->EventDown)
            return "down";
        if (aEvent == &trigger->EventUp)
            return "up";
        return "click";
    }

    // Both touches are sent without a frame between them, so the events a test reads right
    // afterwards were raised during the calls themselves.
    void Tap()
    {
        const Platform::Vector2 at = uiRoot->UiToScreen({0, 0});
        camera->ProcessTouch(0, TouchPhase::Began, at);
        camera->ProcessTouch(0, TouchPhase::Ended, at);
    }
    float Scale() const { return buttonObject->GetTransform().LocalScale().x; }

    Platform::SceneObject* buttonObject = nullptr;
    Platform::UiSprite* widget = nullptr;
    UIButtonTrigger* trigger = nullptr;
    std::vector<std::string> events;
};
} // namespace

TEST_F(UIButtonTriggerTest, TapRaisesTheEventsInOrder)
{
    Tap();
    EXPECT_EQ(events, (std::vector<std::string>{"over", "down", "up", "click", "out"}));
}

TEST_F(UIButtonTriggerTest, PressShrinksAndReleaseRestores)
{
    const Platform::Vector2 at = uiRoot->UiToScreen({0, 0});
    camera->ProcessTouch(0, TouchPhase::Began, at);
    Run(0.05f);
    EXPECT_GT(Scale(), 0.9f);
    EXPECT_LT(Scale(), 1.0f);
    // 0.11 s after the press the shrinking is over. The release takes longer: it is still under
    // way after 0.1 s and finished within the 0.3 s at the end.
    Run(0.06f);
    EXPECT_FLOAT_EQ(Scale(), 0.9f);

    camera->ProcessTouch(0, TouchPhase::Ended, at);
    Run(0.1f);
    const float midway = Scale();
    EXPECT_GT(midway, 0.9f);
    EXPECT_LT(midway, 1.0f);
    // Pressing again before the release ends starts from where the button is, towards 0.9.
    camera->ProcessTouch(0, TouchPhase::Began, at);
    // A very short step, to see where the new press starts. A jump back to full size would read
    // above midway, and a jump to the end would read 0.9.
    Step(1.0f / 600.0f);
    EXPECT_LT(Scale(), midway);
    EXPECT_GT(Scale(), 0.9f);
    camera->ProcessTouch(0, TouchPhase::Ended, at);
    Run(0.3f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(UIButtonTriggerTest, WithoutAnimationTheScaleStaysButEventsGoOut)
{
    trigger->isAnimate = false;
    Tap();
    Run(0.3f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"over", "down", "up", "click", "out"}));
}

TEST_F(UIButtonTriggerTest, DisabledRaisesNothingAndDoesNotMove)
{
    trigger->SetIsDisabled(true);
    EXPECT_FLOAT_EQ(widget->alpha, 0.5f);
    Tap();
    Run(0.3f);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    // Changed by hand so that the next check can tell the cases apart: enabling sets the alpha to
    // 1 and does not bring back an earlier value.
    widget->alpha = 0.2f;
    trigger->SetIsDisabled(false);
    EXPECT_FLOAT_EQ(widget->alpha, 1.0f);
}

TEST_F(UIButtonTriggerTest, VisualsFollowDisabledAndLoading)
{
    // Added after the trigger was initialized, so the trigger has to find it when its state
    // changes, not only at the start.
    auto* pulse = buttonObject->AddComponent<Platform::UiTweenScale>();
    Platform::SceneObject* iconObject = world.CreateObject("Icon", buttonObject);
    trigger->icon = iconObject->AddComponent<Platform::UiSprite>();
    Platform::SceneObject* loaderObject = world.CreateObject("Loader", buttonObject);
    trigger->preloader = loaderObject->AddComponent<PreloaderView>();

    trigger->SetIsDisabled(true);
    EXPECT_FALSE(pulse->IsEnabled());
    trigger->SetIsDisabled(false);
    EXPECT_TRUE(pulse->IsEnabled());

    // While loading, the preloader takes the place of the icon; afterwards they swap back.
    trigger->SetIsLoading(true);
    EXPECT_TRUE(loaderObject->ActiveSelf());
    EXPECT_FALSE(iconObject->ActiveSelf());
    trigger->SetIsLoading(false);
    EXPECT_FALSE(loaderObject->ActiveSelf());
    EXPECT_TRUE(iconObject->ActiveSelf());
}

TEST_F(UIButtonTriggerTest, CaptionNeedsALabel)
{
    EXPECT_EQ(trigger->Caption(), "");
    // Without a label this only logs a problem that names the button, and the test can go on to
    // assign one.
    trigger->SetCaption("Go");
    EXPECT_TRUE(Logged("[ButtonTrigger]"));
    EXPECT_TRUE(Logged("Button `Play` has no assigned label!"));

    trigger->label = world.CreateObject("Label", buttonObject)->AddComponent<Platform::UiLabel>();
    trigger->SetCaption("Go");
    EXPECT_EQ(trigger->Caption(), "Go");
}

TEST_F(UIButtonTriggerTest, ToolkitButtonStopsTintingATriggeredButton)
{
    Platform::SceneObject* other = world.CreateObject("Other", rootObject);
    other->AddComponent<Platform::UiSprite>();
    auto* button = other->AddComponent<Platform::UiButton>();
    // Set before the trigger is added, because the trigger clears it while initializing.
    button->tweenTarget = other;
    other->AddComponent<UIButtonTrigger>(); // initializes on creation
    EXPECT_EQ(button->tweenTarget, nullptr);
}

TEST_F(UIButtonTriggerTest, DoAlphaFromAStartOrFromTheCurrentValue)
{
    // Given a start value, the helper writes it at once, before any frame. The shorter form below
    // starts from the alpha the widget has.
    UIWidgetExtension::DoAlpha(widget, 0, 1, 0.25f);
    EXPECT_FLOAT_EQ(widget->alpha, 0);
    Run(0.25f);
    EXPECT_FLOAT_EQ(widget->alpha, 1);

    widget->alpha = 0.6f;
    // A straight ease makes the halfway value easy to work out: 0.6 falling to 0 is 0.3 after half
    // of the 0.25 s. The tolerance allows for about one frame.
    UIWidgetExtension::DoAlpha(widget, 0, 0.25f)->SetEase(Platform::Ease::Linear);
    EXPECT_FLOAT_EQ(widget->alpha, 0.6f); // nothing written before the first step
    Run(0.125f);
    EXPECT_NEAR(widget->alpha, 0.3f, 0.03f);
    Run(0.125f);
    EXPECT_FLOAT_EQ(widget->alpha, 0);

    // Through the trigger's own Alpha, and on transforms.
    UIButtonTriggerExtension::DoAlpha(trigger, 1, 0.5f, 0.1f);
    EXPECT_FLOAT_EQ(trigger->Alpha(), 1);
    UIButtonTriggerExtension::DoPosition(trigger, {0, 0, 0}, {10, 20, 0}, 0.1f);
    // The widget and the trigger sit on one object, so a scale set through the widget is what the
    // trigger reports. All three tweens last 0.1 s, and the one run below finishes them together.
    UIWidgetExtension::DoScale(widget, {2, 2, 2}, 0.1f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(trigger->Alpha(), 0.5f);
    EXPECT_EQ(buttonObject->GetTransform().LocalPosition(), Platform::Vector3(10, 20, 0));
    EXPECT_FLOAT_EQ(trigger->Scale(), 2);
}
