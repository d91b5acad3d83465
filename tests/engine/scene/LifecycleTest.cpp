/*
 * Checks the order in which component hooks run by loading small JSON scenes into a World and
 * comparing a shared call log with an exact list. Recorder components write entries such as
 * "a1.OnStart" into the log behind Calls(), and world.Step() advances one frame. Because the log
 * is shared and keeps growing, a test clears it just before the action it wants to compare, so
 * setup calls stay out of the expected list. The later tests use the same World to check
 * references to destroyed objects, scene load modes and scaled time.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/DebugDraw.h"
#include "engine/testing/World.h"
#include "engine/Recorder.h"

using namespace Engine;
using EngineTests::Calls;
using EngineTests::Recorder;

namespace {

// The labels are what reaches the log, not the object names. Depth-first order gives a1 and a2 on
// A, then c on its child, then b, and the lists below follow that order.
const char* kTwoObjects = R"({
  "name": "Lifecycle",
  "objects": [
    {"name": "A", "components": [{"type": "Recorder", "fields": {"label": "a1"}},
                                  {"type": "Recorder", "fields": {"label": "a2"}}],
     "children": [{"name": "Child", "components": [{"type": "Recorder", "fields": {"label": "c"}}]}]},
    {"name": "B", "components": [{"type": "Recorder", "fields": {"label": "b"}}]}
  ]
})";

// Records when end-of-frame arrives, through a routine on its own component.
class EndOfFrameProbe : public Component {
protected:
    // Starting the routine in OnStart means its first wait begins in the probe's first frame, so
    // that same frame already logs one entry.
    void OnStart() override { StartRoutine(Watch()); }
    Routine Watch() {
        // Waiting again after every entry gives one "EndOfFrame" per frame for as long as the
        // routine runs.
        for (;;) {
            co_await EndOfFrame();
            Calls().push_back("EndOfFrame");
        }
    }
};

}  // namespace

TEST(Lifecycle, SceneLoadRunsHooksInHierarchyOrderThenFrameOrder) {
    Testing::World world({.registerTypes = [](Registry& r) {
        EngineTests::RegisterTestTypes(r);
        r.Type<EndOfFrameProbe>();
    }});
    Calls().clear();
    // The handler writes into the same log as the recorders, so the next list also shows that
    // sceneLoaded fires after the last OnEnable of the load.
    auto sub = world.GetRuntime().sceneLoaded.Subscribe([](Scene& s, LoadSceneMode) { Calls().push_back("loaded " + s.Name()); });
    Scene& scene = world.LoadSceneJson(kTwoObjects);
    // OnCreate and OnEnable run as a pair per component, not in two passes: a1 has both before a2
    // is created. OnStart is absent because it waits for the next step.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a1.OnCreate", "a1.OnEnable", "a2.OnCreate", "a2.OnEnable", "c.OnCreate",
                                                 "c.OnEnable", "b.OnCreate", "b.OnEnable", "loaded Lifecycle"}));
    scene.Find("B")->AddComponent<EndOfFrameProbe>();
    Calls().clear();
    world.Step();
    // The phases do not interleave: every recorder has started before the first OnUpdate, and
    // every OnUpdate is done before the first OnLateUpdate. The probe's routine resumes after the
    // last of those.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a1.OnStart", "a2.OnStart", "c.OnStart", "b.OnStart", "a1.OnUpdate",
                                                 "a2.OnUpdate", "c.OnUpdate", "b.OnUpdate", "a1.OnLateUpdate",
                                                 "a2.OnLateUpdate", "c.OnLateUpdate", "b.OnLateUpdate", "EndOfFrame"}));
    Calls().clear();
    // Destroying A takes Child along, which is why c shows up in the teardown. B stays, so b gets
    // its updates but no OnDisable or OnDestroy.
    Destroy(scene.Find("A"));
    world.Step();
    // Destroyed objects still run the frame; teardown comes last: the whole
    // tree is disabled in hierarchy order, then destroyed children first.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a1.OnUpdate", "a2.OnUpdate", "c.OnUpdate", "b.OnUpdate",
                                                 "a1.OnLateUpdate", "a2.OnLateUpdate", "c.OnLateUpdate",
                                                 "b.OnLateUpdate", "EndOfFrame", "a1.OnDisable", "a2.OnDisable",
                                                 "c.OnDisable", "c.OnDestroy", "a1.OnDestroy", "a2.OnDestroy"}));
}

namespace {
// Carries a reference to another component, to show where that reference points once the object
// holding it has been copied.
struct Holder : Component {
    Ref<Recorder> target;
    template <class B>
    static void Describe(B& t) {
        t.Field("target", &Holder::target);
    }
};
}  // namespace

TEST(Lifecycle, TemplateCopyRunsCreateAndEnableBeforeReturningAndKeepsInnerReferences) {
    Testing::World world({.registerTypes = [](Registry& r) {
        EngineTests::RegisterTestTypes(r);
        r.Type<Holder>();
    }});
    // The reference is written as an object path from the template's root, "Crate/Lid", plus the
    // component type to find there.
    auto& tpl = dynamic_cast<Template&>(world.LoadTemplateJson(R"({
      "name": "Crate",
      "components": [{"type": "Holder", "fields": {"target": {"component": "Crate/Lid", "type": "Recorder"}}}],
      "children": [{"name": "Lid", "components": [{"type": "Recorder", "fields": {"label": "lid"}}]}]
    })"));
    world.DefaultScene();
    Calls().clear();
    SceneObject& first = Instantiate(tpl);
    // No step has run yet, so both hooks ran inside Instantiate. OnStart is still to come.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"lid.OnCreate", "lid.OnEnable"}));
    // This copies a live object instead of the template. The reference in first points at first's
    // own Lid and has to be redirected to the new Lid.
    SceneObject& second = Instantiate(first);
    auto* holder = second.GetComponent<Holder>();
    ASSERT_TRUE(holder && holder->target);
    // Comparing addresses tells the two Lids apart, since their names and labels are equal.
    EXPECT_EQ(&holder->target->GetSceneObject(), &second.GetTransform().GetChild(0).GetSceneObject());
    // The template's own reference still leads into the template's storage scene, so making copies
    // did not redirect the source.
    EXPECT_EQ(tpl.Root()->GetComponent<Holder>()->target->GetSceneObject().GetScene(), &tpl.Storage());
}

TEST(Lifecycle, ExceptionInHookIsOneErrorLineAndTheNextComponentStillRuns) {
    Testing::World world(EngineTests::TestOptions());
    Calls().clear();
    world.LoadSceneJson(R"({"objects": [{"name": "Bad", "components": [
        {"type": "Recorder", "fields": {"label": "x", "throwOnCreate": true}},
        {"type": "Recorder", "fields": {"label": "y"}}]}]})");
    // The entry for x.OnCreate is there although that hook threw. The exception also holds back
    // neither x's own OnEnable nor the hooks of y.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"x.OnCreate", "x.OnEnable", "y.OnCreate", "y.OnEnable"}));
    // An assertion that stops the test, because the next line reads element 0.
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_EQ(world.Errors()[0], "broken x (in Recorder.OnCreate on Bad)");
}

TEST(Lifecycle, InactiveObjectCreatesOnFirstActivationAndDisabledComponentWaitsForStart) {
    Testing::World world(EngineTests::TestOptions());
    Calls().clear();
    // Two ways of being off: "off" sits on an inactive object, while "dis" is a disabled component
    // on an active one.
    Scene& scene = world.LoadSceneJson(R"({"objects": [
        {"name": "Off", "active": false, "components": [{"type": "Recorder", "fields": {"label": "off"}}]},
        {"name": "On", "components": [{"type": "Recorder", "enabled": false, "fields": {"label": "dis"}}]}]})");
    // An active object is enough for OnCreate, and the enabled flag holds back just OnEnable and
    // what follows. The component on the inactive object gets no hook at all.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"dis.OnCreate"}));
    world.Step();
    Calls().clear();
    // Off is switched on before dis, yet dis starts first in the list below, so the start order
    // does not follow the order of activation.
    scene.Find("Off")->SetActive(true);
    scene.Find("On")->GetComponent<Recorder>()->SetEnabled(true);
    world.Step();
    // Creation order: "dis" was created at load, "off" only now.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"off.OnCreate", "off.OnEnable", "dis.OnEnable", "dis.OnStart",
                                                 "off.OnStart", "dis.OnUpdate", "off.OnUpdate", "dis.OnLateUpdate",
                                                 "off.OnLateUpdate"}));
    Calls().clear();
    scene.Find("Off")->SetActive(false);
    // SetActive(false) calls OnDisable before it returns; no step is needed. The component is
    // kept, so there is no OnDestroy.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"off.OnDisable"}));
}

TEST(Lifecycle, GizmosAreDrawnAfterLateUpdateOnlyWhileDebugDrawingIsShown) {
    Testing::World world(EngineTests::TestOptions());
    Scene& scene = world.LoadSceneJson(R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder", "fields": {"label": "a"}}]},
        {"name": "B", "components": [{"type": "Recorder", "fields": {"label": "b"}}]},
        {"name": "C", "components": [{"type": "Recorder", "fields": {"label": "c"}}]}]})");
    auto* a = scene.Find("A")->GetComponent<Recorder>();
    auto* b = scene.Find("B")->GetComponent<Recorder>();
    // Uses up the OnStart calls, leaving a plain frame to compare.
    world.Step();
    Calls().clear();
    world.Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.OnUpdate", "b.OnUpdate", "c.OnUpdate", "a.OnLateUpdate",
                                                 "b.OnLateUpdate", "c.OnLateUpdate"}));
    DebugDraw::SetVisible(true);
    // A disabled component drops out of the gizmo walk as well as the updates, so b is missing
    // from the whole next list.
    b->SetEnabled(false);
    Calls().clear();
    world.Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.OnUpdate", "c.OnUpdate", "a.OnLateUpdate", "c.OnLateUpdate",
                                                 "a.OnDrawGizmos", "c.OnDrawGizmos"}));
    // One that tears down a later one in the walk: the walk goes on past it,
    // and the next frame and the teardown do not meet it again.
    b->SetEnabled(true);
    // The raw pointer b dangles once the next step has destroyed the component, so the check
    // afterwards goes through a Ref.
    const Ref<Recorder> gone(b);
    // From its gizmo hook a destroys b, which stands between a and c in the walk.
    a->destroyOnDraw = Ref<Component>(b);
    Calls().clear();
    world.Step();
    EXPECT_FALSE(gone);
    // b's OnDisable and OnDestroy come between the gizmo calls of a and c: this teardown happens
    // in the middle of the walk and does not wait for the end of the frame.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.OnUpdate", "b.OnUpdate", "c.OnUpdate", "a.OnLateUpdate",
                                                 "b.OnLateUpdate", "c.OnLateUpdate", "a.OnDrawGizmos", "b.OnDisable",
                                                 "b.OnDestroy", "c.OnDrawGizmos"}));
    Calls().clear();
    world.Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.OnUpdate", "c.OnUpdate", "a.OnLateUpdate", "c.OnLateUpdate",
                                                 "a.OnDrawGizmos", "c.OnDrawGizmos"}));
}

TEST(Lifecycle, RefTestsFalseOnlyAfterTheFrameThatDestroyedIt) {
    Testing::World world;
    SceneObject& o = world.CreateObject("doomed");
    Ref<SceneObject> ref(o);
    // A second Ref to the same object shows that the destruction reaches copies too.
    Ref<SceneObject> copy = ref;
    Destroy(o);
    // Destroy just schedules the teardown; the object lives until the step below finishes the
    // frame.
    EXPECT_TRUE(ref);
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(copy);
    EXPECT_EQ(ref.Get(), nullptr);
    // This tells a reference whose target has died from one that was never given a target,
    // although both test false.
    EXPECT_TRUE(ref.WasAssigned());
}

TEST(Lifecycle, SingleLoadUnloadsThePreviousSceneAndAdditiveKeepsIt) {
    Testing::World world(EngineTests::TestOptions());
    world.LoadSceneJson(R"({"name": "One", "objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"label": "a"}}]}]})");
    world.LoadSceneJson(R"({"name": "Two", "objects": []})", LoadSceneMode::Additive);
    EXPECT_EQ(world.GetRuntime().LoadedScenes().size(), 2u);
    Calls().clear();
    world.LoadSceneJson(R"({"name": "Three", "objects": []})", LoadSceneMode::Single);
    // The old scene is torn down inside the load call, without a step. Scene Two is unloaded as
    // well but has no objects, so it logs nothing.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    ASSERT_EQ(world.GetRuntime().LoadedScenes().size(), 1u);
    EXPECT_EQ(world.GetRuntime().ActiveScene()->Name(), "Three");
}

TEST(Lifecycle, TimeScaleScalesDeltaButNotUnscaledTime) {
    Testing::World world({.step = 0.1});
    world.Step();
    Time::SetTimeScale(0.5f);
    world.Step();
    // The second frame advances 0.1 * 0.5 = 0.05 s of scaled time.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    // The first frame ran at full scale, so scaled time is 0.1 + 0.05 = 0.15 s, while unscaled
    // time is 0.1 + 0.1 = 0.2 s.
    EXPECT_NEAR(Time::Seconds(), 0.15, 1e-6);
    EXPECT_NEAR(Time::UnscaledSeconds(), 0.2, 1e-6);
}
