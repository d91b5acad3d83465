#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/content/AssetDatabase.h"
#include "engine/testing/World.h"
#include "framework/animation/SceneLinkedSMB.h"

using namespace Engine;

namespace {

// The scene component the behaviours serve.
class Rig : public Component {};

// Records "<tag>:<hook>" for each hook. The three-argument form records; the
// form with the controller must follow it at once, else it records a fault.
class Probe : public Varrow::SceneLinkedSMB<Rig> {
public:
    std::string tag;
    static inline std::vector<std::string>* log = nullptr;

    template <class B>
    static void Describe(B& t) {
        t.Field("tag", &Probe::tag);
    }
    Rig* Linked() const { return m_LinkedComponent.Get(); }

    void OnStart(Animator&) override { Note("Start"); }
    void OnSLStateEnter(Animator&, const StateInfo& s, int) override { Note("Enter", s); }
    void OnSLTransitionToStateUpdate(Animator&, const StateInfo& s, int) override { Note("ToUpdate", s); }
    void OnSLStatePostEnter(Animator&, const StateInfo& s, int) override { Note("PostEnter", s); }
    void OnSLStateNoTransitionUpdate(Animator&, const StateInfo& s, int) override { Note("NoTransition", s); }
    void OnSLStatePreExit(Animator&, const StateInfo& s, int) override { Note("PreExit", s); }
    void OnSLTransitionFromStateUpdate(Animator&, const StateInfo& s, int) override { Note("FromUpdate", s); }
    void OnSLStateExit(Animator&, const StateInfo& s, int) override { Note("Exit", s); }
    void OnSLStateEnter(Animator&, const StateInfo&, int, const Controller& c) override { Paired("Enter", c); }
    void OnSLTransitionToStateUpdate(Animator&, const StateInfo&, int, const Controller& c) override { Paired("ToUpdate", c); }
    void OnSLStatePostEnter(Animator&, const StateInfo&, int, const Controller& c) override { Paired("PostEnter", c); }
    void OnSLStateNoTransitionUpdate(Animator&, const StateInfo&, int, const Controller& c) override { Paired("NoTransition", c); }
    void OnSLStatePreExit(Animator&, const StateInfo&, int, const Controller& c) override { Paired("PreExit", c); }
    void OnSLTransitionFromStateUpdate(Animator&, const StateInfo&, int, const Controller& c) override { Paired("FromUpdate", c); }
    void OnSLStateExit(Animator&, const StateInfo&, int, const Controller& c) override { Paired("Exit", c); }

private:
    void Note(const std::string& hook) { log->push_back(tag + ":" + hook); }
    void Note(const std::string& hook, const StateInfo& s) {
        // The record handed on is the state's own.
        if (s.name != (tag == "I" ? "Idle" : "Run")) log->push_back("wrong state " + s.name);
        Note(hook);
        _pending = hook;
    }
    void Paired(const std::string& hook, const Controller& c) {
        if (_pending != hook || c.Name() != "Legs") log->push_back("unpaired " + tag + ":" + hook);
        _pending.clear();
    }
    std::string _pending;
};

// Idle (entry state) and Run, each with a probe. At 0.1 s a frame, "Go"
// blends Idle into Run over three updates, "Stop" back over two, "Again"
// blends Run into itself, "Snap" jumps at once and "Reset" (from any state)
// interrupts whatever runs.
const char* kController = R"({"type": "AnimatorController", "name": "Legs", "fields": {
  "parameters": [{"name": "Go"}, {"name": "Stop"}, {"name": "Again"}, {"name": "Snap"}, {"name": "Reset"}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle",
    "states": [
      {"name": "Idle", "length": 10, "behaviours": [{"type": "Probe", "fields": {"tag": "I"}}]},
      {"name": "Run", "length": 10, "behaviours": [{"type": "Probe", "fields": {"tag": "R"}}]}],
    "transitions": [
      {"to": "Idle", "trigger": "Reset", "duration": 0.2},
      {"from": "Idle", "to": "Run", "trigger": "Go", "duration": 0.3},
      {"from": "Idle", "to": "Run", "trigger": "Snap", "duration": 0},
      {"from": "Run", "to": "Idle", "trigger": "Stop", "duration": 0.2},
      {"from": "Run", "to": "Run", "trigger": "Again", "duration": 0.2}]}]}})";

struct SMBWorld : ::testing::Test {
    Testing::World world{{.step = 0.1, .registerTypes = [](Registry& r) {
                              r.Type<Probe>();
                              r.Type<Rig>();
                          }}};
    std::vector<std::string> calls;
    Animator* animator = nullptr;

    void SetUp() override {
        Probe::log = &calls;
        world.LoadAssetJson(kController);
        world.Start();
        animator = &MakeAnimator("Legs");
    }
    void TearDown() override { Probe::log = nullptr; }

    Animator& MakeAnimator(const std::string& name) {
        auto& a = world.CreateObject(name).AddComponent<Animator>();
        a.SetController(world.GetRuntime().Assets().Find<AnimatorController>("Legs"));
        return a;
    }
    // The hooks of the next frame, with "trigger" set before it (if any).
    std::string Frame(const std::string& trigger = "") {
        if (!trigger.empty()) animator->SetTrigger(trigger);
        calls.clear();
        world.Step();
        std::string out;
        for (const auto& c : calls) out += (out.empty() ? "" : " ") + c;
        return out;
    }
};

TEST_F(SMBWorld, AVisitRunsEnterBlendInFullPlayBlendOutAndExitAndAReentryStartsAfresh) {
    // The entry state, entered without a transition.
    EXPECT_EQ(Frame(), "I:Enter I:PostEnter");
    EXPECT_EQ(Frame(), "I:NoTransition");
    // Blend into Run over three updates: Idle starts its blend out in the first.
    EXPECT_EQ(Frame("Go"), "R:Enter I:PreExit I:FromUpdate R:ToUpdate");
    EXPECT_EQ(Frame(), "I:FromUpdate R:ToUpdate");
    EXPECT_EQ(Frame(), "I:FromUpdate R:ToUpdate");
    // The fourth update: Run is fully in.
    EXPECT_EQ(Frame(), "I:Exit R:PostEnter");
    EXPECT_EQ(Frame(), "R:NoTransition");
    EXPECT_EQ(Frame(), "R:NoTransition");
    // Blend out of Run over two updates.
    EXPECT_EQ(Frame("Stop"), "I:Enter R:PreExit R:FromUpdate I:ToUpdate");
    EXPECT_EQ(Frame(), "R:FromUpdate I:ToUpdate");
    EXPECT_EQ(Frame(), "R:Exit I:PostEnter");
    // Run again: its flags start afresh, so it blends in, comes fully in and blends out once more.
    EXPECT_EQ(Frame("Go"), "R:Enter I:PreExit I:FromUpdate R:ToUpdate");
    world.Step(2);
    EXPECT_EQ(Frame(), "I:Exit R:PostEnter");
    EXPECT_EQ(Frame("Stop"), "I:Enter R:PreExit R:FromUpdate I:ToUpdate");
}

TEST_F(SMBWorld, AZeroLengthTransitionComesFullyInAtItsFirstUpdate) {
    Frame();
    EXPECT_EQ(Frame("Snap"), "I:Exit R:Enter R:PostEnter");
    EXPECT_EQ(Frame(), "R:NoTransition");
}

TEST_F(SMBWorld, AStateLeftWhileBlendingInIsNeverFullyIn) {
    Frame();
    Frame("Go");
    // The any-state transition ends the blend at once and blends Run out.
    EXPECT_EQ(Frame("Reset"), "I:Exit I:Enter R:FromUpdate I:ToUpdate");
    EXPECT_EQ(Frame(), "R:FromUpdate I:ToUpdate");
    EXPECT_EQ(Frame(), "R:Exit I:PostEnter");
}

TEST_F(SMBWorld, ATransitionToItselfBlendsInAndOutInEachUpdate) {
    Frame();
    Frame("Snap");
    Frame();
    // The state is entered again (the blend in); both of its updates of a frame blend in and out.
    EXPECT_EQ(Frame("Again"), "R:Enter R:ToUpdate R:FromUpdate R:ToUpdate R:FromUpdate");
    EXPECT_EQ(Frame(), "R:ToUpdate R:FromUpdate R:ToUpdate R:FromUpdate");
    EXPECT_EQ(Frame(), "R:Exit R:PostEnter");
}

TEST_F(SMBWorld, UpdatesOfAnInactiveObjectRaiseNothingButEnterAndExitStillDo) {
    Frame();
    animator->SetKeepAnimatorStateOnDisable(true);
    animator->GetSceneObject().SetActive(false);
    calls.clear();
    animator->Play("Run");
    EXPECT_EQ(calls, (std::vector<std::string>{"I:Exit", "R:Enter"}));
    calls.clear();
    animator->Update(0.1f);  // the state's update reaches the behaviour, which does nothing
    world.Step();
    EXPECT_TRUE(calls.empty());
    animator->GetSceneObject().SetActive(true);
    EXPECT_EQ(Frame(), "R:PostEnter");
}

TEST_F(SMBWorld, InitialiseLinksEveryBehaviourOfThatAnimatorOnly) {
    Animator& other = MakeAnimator("Other");
    Rig& rig = world.CreateObject("Rig").AddComponent<Rig>();
    Varrow::SceneLinkedSMB<Rig>::Initialise(*animator, &rig);
    EXPECT_EQ(calls, (std::vector<std::string>{"I:Start", "R:Start"}));
    for (Probe* p : animator->GetBehaviours<Probe>()) EXPECT_EQ(p->Linked(), &rig);
    for (Probe* p : other.GetBehaviours<Probe>()) EXPECT_EQ(p->Linked(), nullptr);
}

}  // namespace
