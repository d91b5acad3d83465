/*
 * Steps a test world frame by frame and compares the reported state, the animated values and the
 * behaviour callbacks with figures worked out at 60 frames a second. The fixture tests share a
 * Panel with a child Window, driven by the clips and the controller below. They set a trigger or
 * call Play, then step, because triggers are acted on in Step while Play works at once. The
 * remaining tests build their own world, for the order of transitions and for JSON that must be
 * refused at an exact place.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/testing/World.h"
#include "engine/ui/CanvasGroup.h"

using namespace Engine;

namespace {

// Records every callback it gets: "<hook><args>:<state>@<layer>".
class RecordingBehaviour : public StateMachineBehaviour {
public:
    std::string tag;
    // Static because the behaviours are created from the controller's JSON, not by the test, so
    // there is no instance to hand a log to. While it is null, Note does nothing.
    static inline std::vector<std::string>* log = nullptr;

    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int layer) override { Note("enter3", s, layer); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int layer) override { Note("update3", s, layer); }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int layer) override { Note("exit3", s, layer); }
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int layer, const AnimatorController& c) override {
        // The controller's name goes into the line, "enter4Panel" here, which shows that the right
        // controller was passed.
        Note("enter4" + c.Name(), s, layer);
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int layer, const AnimatorController&) override {
        Note("update4", s, layer);
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int layer, const AnimatorController&) override {
        Note("exit4", s, layer);
    }

    template <class B>
    static void Describe(B& t) {
        // Describing the field is what lets the controller's JSON set the tag to "B:".
        t.Field("tag", &RecordingBehaviour::tag);
    }

private:
    void Note(const std::string& hook, const AnimatorStateInfo& s, int layer) {
        if (log) log->push_back(tag + hook + ":" + s.name + "@" + std::to_string(layer));
    }
};

// A panel that fades in over 0.1 s (6 frames at 60 fps) and fades out likewise.
const char* kClips = R"([
  {"type": "AnimationClip", "name": "FadeIn", "fields": {"tracks": [
    {"property": "Alpha", "keys": [{"time": 0, "value": [0]}, {"time": 0.1, "value": [1]}]},
    {"path": "Window", "property": "LocalScale", "keys": [{"time": 0, "value": [0.5, 0.5, 1]}, {"time": 0.1, "value": [1, 1, 1]}]}]}},
  {"type": "AnimationClip", "name": "FadeOut", "fields": {"tracks": [
    {"property": "Alpha", "keys": [{"time": 0, "value": [1]}, {"time": 0.1, "value": [0]}]}]}},
  {"type": "AnimationClip", "name": "Shown", "fields": {"length": 0.1, "tracks": [
    {"property": "Alpha", "keys": [{"time": 0, "value": [1]}]}]}},
  {"type": "AnimationClip", "name": "Hidden", "fields": {"length": 0.1, "tracks": [
    {"property": "Alpha", "keys": [{"time": 0, "value": [0]}]}]}}
])";

// The first two transitions name no "from" and so can start in any state; the last two wait for
// their clip to end. Opening and Closing therefore pass by themselves, while Closed and Opened
// last until a trigger. Only the one to Closing has a duration, so only that one blends.
const char* kController = R"({"type": "AnimatorController", "name": "Panel", "fields": {
  "parameters": [{"name": "Open"}, {"name": "Close"}],
  "layers": [{"name": "Base Layer", "defaultState": "Closed",
    "states": [
      {"name": "Closed", "clip": {"asset": "Hidden"}},
      {"name": "Opening", "clip": {"asset": "FadeIn"}, "behaviours": [{"type": "RecordingBehaviour", "fields": {"tag": "B:"}}]},
      {"name": "Opened", "clip": {"asset": "Shown"}},
      {"name": "Closing", "clip": {"asset": "FadeOut"}}],
    "transitions": [
      {"to": "Opening", "trigger": "Open"},
      {"to": "Closing", "trigger": "Close", "duration": 0.05},
      {"from": "Opening", "to": "Opened", "hasExitTime": true},
      {"from": "Closing", "to": "Closed", "hasExitTime": true}]}]}})";

struct AnimatorFixture : ::testing::Test {
    // The type has to be registered before SetUp loads the controller, which names
    // RecordingBehaviour in its JSON.
    Testing::World world{{.registerTypes = [](Registry& r) { r.Type<RecordingBehaviour>(); }}};
    std::vector<std::string> calls;
    SceneObject* panel = nullptr;
    SceneObject* window = nullptr;
    Animator* animator = nullptr;

    // The object names matter: FadeIn scales the path "Window", which is found as a child of the
    // animator's object. The CanvasGroup is there to receive the Alpha tracks.
    void SetUp() override {
        RecordingBehaviour::log = &calls;
        world.LoadAssetJson(kClips);
        world.LoadAssetJson(kController);
        panel = &world.CreateObject("Panel");
        window = &world.CreateObject("Window", &panel->GetTransform());
        panel->AddComponent<CanvasGroup>();
        animator = &panel->AddComponent<Animator>();
        animator->SetController(world.GetRuntime().Assets().Find<AnimatorController>("Panel"));
    }
    // The world is declared before calls and so is destroyed after it. With the pointer cleared, a
    // callback during that destruction cannot write into a vector that is already gone.
    void TearDown() override { RecordingBehaviour::log = nullptr; }
    float Alpha() const { return panel->GetComponent<CanvasGroup>()->alpha; }
    std::string Current() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
};

TEST_F(AnimatorFixture, TriggerOpensThroughTheClipIntoTheOpenedState) {
    // The first step settles in the default state, whose Hidden clip holds alpha at 0.
    world.Step();
    EXPECT_EQ(Current(), "Closed");
    EXPECT_FLOAT_EQ(Alpha(), 0);

    animator->SetTrigger("Open");
    // The step that takes the trigger also advances the new clip by one frame. That is 1/60 s of
    // 0.1 s, so alpha is 1/6 and the scale 0.5 + 0.5/6, about 0.583.
    world.Step();
    EXPECT_EQ(Current(), "Opening");
    EXPECT_FALSE(animator->GetTrigger("Open")) << "the transition consumes its trigger";
    EXPECT_NEAR(Alpha(), 1.0f / 6, 1e-4);
    EXPECT_NEAR(window->GetTransform().LocalScale().x, 0.5f + 0.5f / 6, 1e-4);
    // Five of these steps bring FadeIn to its end at frame six; the sixth takes the exit-time
    // transition.
    world.Step(6);
    EXPECT_EQ(Current(), "Opened");
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_FLOAT_EQ(window->GetTransform().LocalScale().x, 1);

    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // The full path joins layer and state with a dot, while the short name is the state alone.
    // IsName accepts either.
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Opened"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Opened"));
    EXPECT_FLOAT_EQ(info.length, 0.1f);
    EXPECT_TRUE(info.IsName("Opened"));
    EXPECT_TRUE(info.IsName("Base Layer.Opened"));
}

TEST_F(AnimatorFixture, TransitionWithDurationBlendsAndReportsTheNextState) {
    // Starting at normalised time 1 gives a fully shown panel without stepping through Opening.
    animator->Play("Opened", 0, 1);
    animator->SetTrigger("Close");
    world.Step();  // the 0.05 s transition starts: 3 frames
    EXPECT_TRUE(animator->IsInTransition(0));
    // While a blend runs, the state being left is still the current one and the target is the next
    // one. Opened gives alpha 1 and FadeOut has barely begun, so the mix lies a little under 1.
    EXPECT_EQ(Current(), "Opened");
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "Closing");
    EXPECT_GT(Alpha(), 0.5f);
    EXPECT_LT(Alpha(), 1.0f);
    // The blend is still reported after its third frame; the fourth step ends it and makes Closing
    // current.
    world.Step(2);
    EXPECT_TRUE(animator->IsInTransition(0));
    world.Step();
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(Current(), "Closing");
    EXPECT_FALSE(animator->GetNextAnimatorStateInfo(0).valid);
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).fullPathHash, 0);
    // Ten steps outlast what is left of the six-frame FadeOut plus the exit-time transition to
    // Closed.
    world.Step(10);
    EXPECT_EQ(Current(), "Closed");
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(AnimatorFixture, PlayAtNormalisedTimeOneAppliesTheLastFrameAtOnce) {
    // No step follows, so Play itself has to write the values. Layer -1 names no layer, and the
    // state is found in layer 0.
    animator->Play("Opening", -1, 1);
    EXPECT_EQ(Current(), "Opening");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_FLOAT_EQ(window->GetTransform().LocalScale().x, 1);

    // Clearing the log makes the count below cover this one call. An unknown state is logged and
    // the current state stays.
    world.ClearLog();
    animator->Play("Nowhere");
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_EQ(world.Errors()[0], "animator on Panel: no state 'Nowhere' in controller 'Panel'");
    EXPECT_EQ(Current(), "Opening");
}

TEST_F(AnimatorFixture, ResetTriggerCancelsAPendingTransition) {
    animator->SetTrigger("Open");
    // Works because SetTrigger only marks the trigger; a transition is looked for in the next
    // step.
    animator->ResetTrigger("Open");
    world.Step(3);
    EXPECT_EQ(Current(), "Closed");
}

TEST_F(AnimatorFixture, BehavioursGetEnterUpdateExitInBothFormsPerAnimator) {
    SceneObject& other = world.CreateObject("Other");
    auto& second = other.AddComponent<Animator>();
    // The controller is assigned as a field here, without SetController, and the behaviours must
    // exist before any step.
    second.controller = animator->controller;
    ASSERT_EQ(animator->GetBehaviours<RecordingBehaviour>().size(), 1u);
    // Both animators share one controller asset, yet each needs its own behaviour instance, or the
    // state kept in one would leak into the other.
    EXPECT_NE(animator->GetBehaviours<RecordingBehaviour>()[0], second.GetBehaviours<RecordingBehaviour>()[0]);
    EXPECT_EQ(animator->GetBehaviours<RecordingBehaviour>()[0]->tag, "B:");

    // This step enters Closed, which has no behaviours, so nothing is logged. The second animator
    // gets no trigger and stays there, adding no lines either.
    world.Step();
    animator->SetTrigger("Open");
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"B:enter3:Opening@0", "B:enter4Panel:Opening@0", "B:update3:Opening@0",
                                               "B:update4:Opening@0"}));
    calls.clear();
    world.Step(6);  // five more updates in Opening, then the exit-time transition
    ASSERT_FALSE(calls.empty());
    // The transition to Opened has no duration and Opened has no behaviours, so the two forms of
    // exit are the last lines.
    EXPECT_EQ(calls[calls.size() - 2], "B:exit3:Opening@0");
    EXPECT_EQ(calls.back(), "B:exit4:Opening@0");
}

TEST_F(AnimatorFixture, UnscaledUpdateRunsAtTimeScaleZero) {
    world.Step();
    Time::SetTimeScale(0);
    animator->SetTrigger("Open");
    // The trigger is still acted on at time scale 0, but the clip stays at its first frame however
    // many steps are run.
    world.Step(10);
    EXPECT_EQ(Current(), "Opening") << "a normal animator does not advance at time scale 0";
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    world.Step(8);
    EXPECT_EQ(Current(), "Opened");
    // The time scale is set through a static call, not on this world, so it is put back for
    // whatever runs next.
    Time::SetTimeScale(1);
}

TEST_F(AnimatorFixture, DisablingResetsTheStateUnlessKept) {
    animator->Play("Opened", 0, 1);
    // Switching off and on without a step between is enough to fall back to the default state.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(Current(), "Closed");

    animator->SetKeepAnimatorStateOnDisable(true);
    animator->Play("Opened", 0, 1);
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(Current(), "Opened");
}

TEST(Animator, AnyStateTransitionsComeFirstAndAloneInterruptATransition) {
    // The state's own transition is listed first, yet the any-state one is
    // tested first; while that transition runs, A's own one is not taken.
    Testing::World world;
    world.LoadAssetJson(R"({"type": "AnimatorController", "name": "Order", "fields": {
      "parameters": [{"name": "Go"}, {"name": "Skip"}],
      "layers": [{"states": [{"name": "A"}, {"name": "B"}, {"name": "C"}],
        "transitions": [{"from": "A", "to": "C", "trigger": "Skip"}, {"to": "B", "trigger": "Go", "duration": 0.5}]}]}})");
    auto& animator = world.CreateObject("Rig").AddComponent<Animator>();
    animator.SetController(world.GetRuntime().Assets().Find<AnimatorController>("Order"));
    animator.Play("A");
    animator.SetTrigger("Go");
    animator.SetTrigger("Skip");
    world.Step();
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "A");
    EXPECT_EQ(animator.GetNextAnimatorStateInfo(0).name, "B");
    // Four frames are about 0.067 s of the 0.5 s blend, so it is still running. Skip stays set
    // because a trigger is consumed only by a transition that is taken.
    world.Step(3);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "A");
    EXPECT_EQ(animator.GetNextAnimatorStateInfo(0).name, "B");
    EXPECT_TRUE(animator.GetTrigger("Skip"));
}

TEST_F(AnimatorFixture, TransitionsAddedToTheControllerAfterItIsBoundAreTaken) {
    animator->Play("Opened", 0, 1);
    world.Step();
    auto* controller = world.GetRuntime().Assets().Find<AnimatorController>("Panel");
    // A reference into the controller's own list. Inserting may move its elements, so an animator
    // holding pointers to the old ones would read freed memory.
    auto& transitions = controller->layers[0].transitions;
    AnimatorTransition skip;
    skip.to = "Closed";
    skip.trigger = "Close";
    // With no "from" it applies in any state, and at the front it is met before the blending
    // transition on the same trigger. Having no duration, it lands in Closed within one step.
    transitions.insert(transitions.begin(), skip);
    animator->SetTrigger("Close");
    world.Step();
    EXPECT_EQ(Current(), "Closed");
    EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(AnimatorFixture, AlphaGoesToTheGroupThatReplacedADestroyedOne) {
    animator->Play("Opened", 0, 1);
    world.Step();
    // The animator has already written to this group, so a target kept from the last step would
    // now be dangling. The new alpha of 0.25 can only become 1 if the replacement is found.
    DestroyImmediate(panel->GetComponent<CanvasGroup>());
    panel->AddComponent<CanvasGroup>().alpha = 0.25f;
    world.Step();
    EXPECT_FLOAT_EQ(Alpha(), 1);
}

TEST(AnimatorController, MalformedControllersAreRefusedWithThePlace) {
    struct Case {
        const char* layer;
        const char* pointer;
    };
    // Places count from zero, so the second state called A is reported at states/1. The fourth
    // transition has neither a trigger nor an exit time and is refused as a whole; Animator in the
    // fifth is a registered type but not a behaviour.
    const Case cases[] = {
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "/fields/layers/0/states/1/name"},
        {R"({"defaultState": "B", "states": [{"name": "A"}]})", "/fields/layers/0/defaultState"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "B", "trigger": "T"}]})", "/fields/layers/0/transitions/0/to"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})", "/fields/layers/0/transitions/0"},
        {R"({"states": [{"name": "A", "behaviours": [{"type": "Animator"}]}]})", "/fields/layers/0/states/0/behaviours/0/type"},
        {R"({"states": [{"name": "A", "behaviours": [{"type": "RecordingBehaviour", "fields": {"nope": 1}}]}]})",
         "/fields/layers/0/states/0/behaviours/0/fields/nope"},
    };
    for (const auto& c : cases) {
        Testing::World world{{.registerTypes = [](Registry& r) { r.Type<RecordingBehaviour>(); }}};
        const std::string json = std::string(R"({"type": "AnimatorController", "name": "Bad", "fields": {"parameters": [{"name": "T"}], "layers": [)") +
                                 c.layer + "]}}";
        try {
            world.LoadAssetJson(json);
            // Reached only when the load did not throw, which is itself the failure.
            ADD_FAILURE() << "accepted: " << c.layer;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.Pointer(), c.pointer) << e.what();
        }
        // A refused controller must leave nothing behind under its name.
        EXPECT_EQ(world.GetRuntime().Assets().Find("Bad"), nullptr);
    }
}

TEST(AnimationClip, KeyWithTheWrongNumberOfValuesIsRefused) {
    Testing::World world;
    try {
        // A colour has four channels, and this key gives three.
        world.LoadAssetJson(R"({"type": "AnimationClip", "name": "C", "fields": {"tracks": [
            {"property": "Color", "keys": [{"time": 0, "value": [1, 1, 1]}]}]}})");
        ADD_FAILURE();
    } catch (const ContentError& e) {
        EXPECT_EQ(e.Pointer(), "/fields/tracks/0/keys/0/value");
        EXPECT_EQ(e.Expected(), "4 numbers for Color");
    }
}

}  // namespace
