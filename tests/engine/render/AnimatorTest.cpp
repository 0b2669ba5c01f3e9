/*
 * Runs an Animator through small state machines built in code and checks its states, triggers,
 * clip events and the properties the clips drive. The fixture puts a SpriteRenderer, a Hider and
 * the Animator on one object, so a clip's tracks change the sprite while its events reach the
 * Hider by function name. Tests install a controller, set parameters and then advance time, since
 * a parameter change leads to a new state only when the animator steps. The last test calls Step
 * itself to land on exact clip times; the others go through Frames.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/object/GameObject.h"

namespace {

using namespace engine;

// Deactivates its object when the exit clip says so.
struct Hider : Component, AnimationEventReceiver {
  int calls = 0;
  float lastValue = 0;
  void Deactivate() {
    ++calls;
    // Switches off the object that also holds the Animator, so handling this event ends the
    // animator's own run; the exit test then finds it uninitialised.
    GetGameObject().SetActive(false);
  }
  void Note(const AnimationEvent& e) { lastValue = e.floatParameter; }
  bool ReceiveAnimationEvent(const AnimationEvent& e) override {
    // Maps the function name in the clip to a member, which may take the event or nothing. Being
    // static, the table is built on the first event and shared by all Hiders.
    static const AnimationEventTable<Hider> table{{"Deactivate", &Hider::Deactivate}, {"Note", &Hider::Note}};
    return table.Call(*this, e);
  }
};

class AnimatorTest : public test::WorldTest {
 protected:
  AnimatorTest() {
    object = world.CreateGameObject("Popup");
    sprite = object->AddComponent<SpriteRenderer>();
    hider = object->AddComponent<Hider>();
    animator = object->AddComponent<Animator>();
  }

  // idle --"exit"--> exit (alpha 1 -> 0 over 0.5 s, then event) --exit time--> gone
  std::shared_ptr<const AnimatorController> ExitController() {
    // The empty path means the animator's own object. Alpha goes from 1 at 0 s to 0 at 0.5 s, and
    // the event sits on the clip's very last moment, so it must still fire although the state is
    // left at that point.
    auto exitClip = AnimationClip::Create({.name = "Exit",
                                           .tracks = {{"", AnimatedProperty::Alpha, AnimationCurve::Linear(0, 1, 0.5f, 0)}},
                                           .events = {{.time = 0.5f, .functionName = "Note", .floatParameter = 7}}});
    // An event at time 0 makes entering Gone enough to hide the object.
    auto goneClip = AnimationClip::Create({.name = "Gone", .events = {{.time = 0, .functionName = "Deactivate"}}});
    // An exit time of 1 counts passes of the clip, not seconds: Exit is left after 0.5 s, the
    // length of its clip. Idle has two ways out, one by trigger and one that needs both number
    // conditions.
    return AnimatorController::Create({
        .parameters = {{"exit"}, {"other"}, {"level", AnimatorParameterType::Int}, {"speed", AnimatorParameterType::Float}},
        .states = {{.name = "Idle"},
                   {.name = "Exit",
                    .clip = exitClip,
                    .behaviours = {[this] {
                      // The null argument leaves out the other callback; only leaving the state is
                      // counted. The lambdas capture the fixture, so the counters can be read
                      // after the state's behaviour is gone.
                      return std::make_unique<StateCallbacks>(nullptr, [this](Animator&, const AnimatorStateInfo& s) {
                        ++exitCalls;
                        exitedState = std::string(s.name);
                      });
                    }}},
                   {.name = "Gone", .clip = goneClip},
                   {.name = "Fast"}},
        .transitions = {{.from = "Idle", .to = "Exit", .conditions = {{"exit"}}},
                        {.from = "Exit", .to = "Gone", .hasExitTime = true, .exitTime = 1},
                        {.from = "Idle", .to = "Fast",
                         .conditions = {{"level", ConditionMode::Greater, 2}, {"speed", ConditionMode::Less, 0.5f}}}},
    });
  }

  GameObject* object;
  SpriteRenderer* sprite;
  Hider* hider;
  Animator* animator;
  int exitCalls = 0;
  std::string exitedState;
};

TEST_F(AnimatorTest, ExitTriggerPlaysExitClipCallsExitOnceAndReceiverHides) {
  animator->SetController(ExitController());
  ASSERT_TRUE(animator->IsInitialized());
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  Frames(1);
  animator->SetTrigger("exit");
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Exit");
  EXPECT_FALSE(animator->IsTriggerSet("exit")) << "the transition consumed it";
  Frames(15);  // ~0.25 s into the clip
  // Halfway through the 0.5 s fade alpha is about 0.5. The tolerance of 0.05 equals 0.025 s of
  // fade, roughly one and a half frames.
  EXPECT_NEAR(sprite->GetColor().a, 0.5f, 0.05f);
  EXPECT_EQ(exitCalls, 0);
  EXPECT_TRUE(object->ActiveSelf());
  // 31 frames since the trigger's frame take the clip past 0.5 s, so its event, its last alpha
  // value and the exit callback must all have come through.
  Frames(16);
  EXPECT_EQ(exitCalls, 1);
  EXPECT_EQ(exitedState, "Exit");
  EXPECT_FLOAT_EQ(hider->lastValue, 7) << "event with its parameter";
  EXPECT_FLOAT_EQ(sprite->GetColor().a, 0);
  Frames(2);
  EXPECT_EQ(hider->calls, 1);
  EXPECT_FALSE(object->ActiveSelf());
  EXPECT_FALSE(animator->IsInitialized());
  EXPECT_EQ(exitCalls, 1) << "deactivation is not a second exit";
  EXPECT_EQ(animator->TriggerLog(), std::vector<std::string>{"exit"});
}

TEST_F(AnimatorTest, TriggerNoTransitionTakesStaysSetOnTheNextFrame) {
  animator->SetController(ExitController());
  // No transition tests this parameter, so nothing can consume it and only ResetTrigger clears it.
  animator->SetTrigger("other");
  Frames(1);
  EXPECT_TRUE(animator->IsTriggerSet("other"));
  Frames(1);
  EXPECT_TRUE(animator->IsTriggerSet("other"));
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  animator->ResetTrigger("other");
  EXPECT_FALSE(animator->IsTriggerSet("other"));
}

// From Any State: a trigger aimed at the state already running stays set and fires on the
// next state's entry, unless the transition may lead into its own state, which uses it up.
TEST_F(AnimatorTest, AnAnyStateTriggerOfTheCurrentStateWaitsUnlessItMayReenter) {
  for (bool toSelf : {false, true}) {
    SCOPED_TRACE(toSelf);
    auto leaveClip = AnimationClip::Create({.name = "Leave", .events = {{.time = 0.4f, .functionName = "Note", .floatParameter = 3}}});
    // Installing a controller starts again from Idle, so the second pass inherits no trigger from
    // the first. The Hider does carry over, which is why lastValue is cleared by hand.
    animator->SetController(AnimatorController::Create({
        .parameters = {{"idle"}, {"leave"}},
        .states = {{.name = "Idle"}, {.name = "Leave", .clip = leaveClip}},
        .transitions = {{.from = "Any State", .to = "Idle", .conditions = {{"idle"}}, .canTransitionToSelf = toSelf},
                        {.from = "Any State", .to = "Leave", .conditions = {{"leave"}}, .canTransitionToSelf = toSelf}},
    }));
    hider->lastValue = 0;
    animator->SetTrigger("idle");
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_EQ(animator->IsTriggerSet("idle"), !toSelf);
    // Without re-entry the idle trigger is still set, so on reaching Leave it pulls the animator
    // back to Idle long before the event at 0.4 s. With re-entry it has been used up, and 40
    // frames, about two thirds of a second, run past the event.
    animator->SetTrigger("leave");
    Frames(40);
    EXPECT_EQ(animator->CurrentStateName(), toSelf ? "Leave" : "Idle");
    EXPECT_FLOAT_EQ(hider->lastValue, toSelf ? 3 : 0) << "the clip ran to its event";
  }
}

TEST_F(AnimatorTest, IntAndFloatConditionsMustAllHold) {
  animator->SetController(ExitController());
  animator->SetFloat("speed", 0.25f);
  // The speed condition holds (0.25 < 0.5), but Greater is strict, so a level of 2 does not pass
  // and the animator stays in Idle.
  animator->SetInteger("level", 2);
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  animator->SetInteger("level", 3);
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Fast");
  // Unlike a trigger, numbers keep their values after the transition that tested them.
  EXPECT_EQ(animator->GetInteger("level"), 3);
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.25f);
}

TEST_F(AnimatorTest, DisablingForgetsStateAndEnablingStartsOver) {
  animator->SetController(ExitController());
  animator->SetTrigger("exit");
  Frames(1);
  ASSERT_EQ(animator->CurrentStateName(), "Exit");
  animator->SetEnabled(false);
  EXPECT_FALSE(animator->IsInitialized());
  EXPECT_EQ(animator->CurrentStateName(), "");
  animator->SetTrigger("exit");  // ignored while not initialised, but logged
  animator->SetEnabled(true);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_FALSE(animator->IsTriggerSet("exit"));
  // The log holds both calls, so it survives the disabling that clears the state and the triggers.
  EXPECT_EQ(animator->TriggerLog().size(), 2u);
}

TEST_F(AnimatorTest, ClipDrivesTransformAndChildActiveFlag) {
  GameObject* child = world.CreateGameObject("Badge", &object->GetTransform());
  // Starts inactive so that the Active track, constant at 1, has a visible effect.
  child->SetActive(false);
  auto clip = AnimationClip::Create({.name = "Pop",
                                     .loop = true,
                                     .tracks = {{"", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, 1, 1, 2)},
                                                {"", AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, 0, 1, 4)},
                                                {"Badge", AnimatedProperty::Active, AnimationCurve::Constant(0, 1, 1)}},
                                     .events = {{.time = 0, .functionName = "Nobody"}}});
  animator->SetController(AnimatorController::Create({.states = {{.name = "Pop", .clip = clip}}}));
  LogCapture log;
  // Halfway through the 1 s clip, scale from 1 to 2 gives 1.5 and height from 0 to 4 gives 2.
  animator->Step(0.5f);
  EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 1.5f);
  EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().y, 2);
  EXPECT_TRUE(child->ActiveSelf());
  animator->Step(1.0f);  // loops: 1.5 s is 0.5 s into the second pass
  EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 1.5f);
  // The event at time 0 comes round again when the clip loops, yet the warning must not repeat.
  EXPECT_EQ(log.CountPrefix("Animator Popup: no receiver for animation event Nobody"), 1) << "warned once";
}

}  // namespace
