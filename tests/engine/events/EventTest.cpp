/*
 * Checks how events dispatch: calls wired in scene JSON, listeners added in code, and
 * notifications whose subscriptions can end with a scope. Loading a scene turns the JSON under an
 * Emitter's fields into calls on a Recorder, which reports what it ran through the list behind
 * Calls(). That list outlives a single scene, so the tests that read it clear it just before
 * Invoke and then compare the exact order. Wiring that cannot be resolved has to fail while the
 * scene loads, with a ContentError, and not at Invoke.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "engine/Recorder.h"

using namespace Engine;
using EngineTests::Calls;
using EngineTests::Recorder;

namespace {

// Event source for the scenes below. Its events differ in what they pass, which decides whether a
// wired call needs its own "arg".
class Emitter : public Component {
public:
    Event<> OnFire;
    Event<float, float> OnPair;
    Event<std::string> OnText;
    template <class B>
    static void Describe(B& t) {
        // The string is the key that the scene JSON uses under "fields", so renaming it breaks the
        // scenes and the error pointers expected below.
        t.Field("OnFire", &Emitter::OnFire);
        t.Field("OnPair", &Emitter::OnPair);
        t.Field("OnText", &Emitter::OnText);
    }
};

// Every world that loads an Emitter needs these options, because the JSON names component types
// and both Emitter and the recorder types have to be registered first.
Testing::WorldOptions Options() {
    return {.registerTypes = [](Registry& r) {
        EngineTests::RegisterTestTypes(r);
        r.Type<Emitter>();
    }};
}

}  // namespace

TEST(Event, PersistentCallsRunInListOrderThenListenersInAddOrder) {
    Testing::World world(Options());
    Scene& scene = world.LoadSceneJson(R"({"objects": [
      {"name": "E", "components": [{"type": "Emitter", "fields": {
        "OnFire": [{"target": "R", "type": "Recorder", "call": "Ping"},
                   {"target": "R", "type": "Recorder", "call": "Say", "arg": "hi"},
                   {"target": "R", "type": "Recorder", "call": "Label", "arg": "q"},
                   {"target": "R", "type": "Recorder", "call": "SetLabel", "arg": "r"},
                   {"target": "R", "type": "SceneObject", "call": "SetActive", "arg": false}],
        "OnPair": [{"target": "R", "type": "Recorder", "call": "Add"}]}}]},
      {"name": "R", "components": [{"type": "Recorder", "fields": {"label": "r"}}]}]})");
    // Label and SetLabel add no entry of their own. They change the label to "q" and back to "r",
    // and the later entries starting with "r." show that the second one took effect.
    auto* e = scene.Find("E")->GetComponent<Emitter>();
    e->OnFire.AddListener([] { Calls().push_back("listener1"); });
    e->OnFire.AddListener([] { Calls().push_back("listener2"); });
    Calls().clear();
    e->OnFire.Invoke();
    // R is inactive by now, yet its Add still runs: deactivating a target does not silence its
    // calls. The wiring has no "arg", so the event's own 2 and 3 are passed and give 5.
    e->OnPair.Invoke(2.0f, 3.0f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r.Ping", "r.Say(hi)", "r.OnDisable", "listener1", "listener2", "r.Add(5)"}));
    EXPECT_FALSE(scene.Find("R")->ActiveSelf());
}

TEST(Event, ListenerRemovedDuringInvokeIsNotCalledAndOneAddedWaitsForTheNextInvoke) {
    Event<int> ev;
    std::vector<std::string> seen;
    // Captured by reference because the first listener is added before the second one has an id.
    // The real id is in place before the first Invoke.
    Event<int>::ListenerId second = 0;
    ev.AddListener([&](int v) {
        seen.push_back("first " + std::to_string(v));
        ev.RemoveListener(second);
        // Runs in both invokes, so two late listeners end up added. The one from Invoke(1) reports
        // "late 2", while the one added during Invoke(2) has no later invoke to report.
        ev.AddListener([&](int w) { seen.push_back("late " + std::to_string(w)); });
    });
    second = ev.AddListener([&](int) { seen.push_back("second"); });
    ev.Invoke(1);
    ev.Invoke(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
}

TEST(Event, CallOnADestroyedTargetIsSkipped) {
    Testing::World world(Options());
    Scene& scene = world.LoadSceneJson(R"({"objects": [
      {"name": "E", "components": [{"type": "Emitter", "fields": {
        "OnFire": [{"target": "R", "type": "Recorder", "call": "Ping"}]}}]},
      {"name": "R", "components": [{"type": "Recorder"}]}]})");
    DestroyImmediate(scene.Find("R"));
    // Cleared after the destruction, so that whatever loading or destroying R recorded cannot be
    // mistaken for the call.
    Calls().clear();
    scene.Find("E")->GetComponent<Emitter>()->OnFire.Invoke();
    EXPECT_TRUE(Calls().empty());
}

TEST(Event, WiringErrorsNameTheCallAndItsPointer) {
    struct Case {
        const char* call;
        const char* pointerAndExpected;
    };
    // In the pointers, objects/0 is E, components/0 its Emitter and the last 0 the single call in
    // OnFire. The final case needs an "arg" because OnFire passes nothing that could fill the
    // string parameter of Say.
    const Case cases[] = {
        {R"({"target": "R", "type": "Recorder", "call": "Nope"})",
         "/objects/0/components/0/fields/OnFire/0: expected a method or property of Recorder (it has no 'Nope' callable from events)"},
        {R"({"target": "Missing", "type": "Recorder", "call": "Ping"})",
         "/objects/0/components/0/fields/OnFire/0/target/component: expected the path of an object in this file (nothing at 'Missing')"},
        {R"({"target": "R", "type": "Recorder", "call": "Ping", "arg": 3})",
         "/objects/0/components/0/fields/OnFire/0: expected no \"arg\": Recorder.Ping() takes 0 parameters"},
        {R"({"target": "R", "type": "Recorder", "call": "Say", "arg": 3})",
         "/objects/0/components/0/fields/OnFire/0/arg: expected a string"},
        {R"({"target": "R", "type": "Recorder"})",
         "/objects/0/components/0/fields/OnFire/0: expected a member \"call\" in a call {\"target\": path, \"type\": name, \"call\": name, \"arg\": value}"},
        {R"({"target": "R", "type": "Recorder", "call": "Ping", "args": 1})",
         "/objects/0/components/0/fields/OnFire/0/args: expected one of target, type, call, arg"},
        {R"({"target": "R", "type": "Recorder", "call": 5})", "/objects/0/components/0/fields/OnFire/0/call: expected a string"},
        {R"({"target": "R", "type": "Recorder", "call": "Say"})",
         "/objects/0/components/0/fields/OnFire/0: expected an \"arg\" for Recorder.Say(string): it takes parameters this event does not pass"},
    };
    for (const auto& c : cases) {
        Testing::World world(Options());
        const std::string scene = std::string(R"({"objects": [{"name": "E", "components": [{"type": "Emitter", "fields": {"OnFire": [)") +
                                  c.call + R"(]}}]}, {"name": "R", "components": [{"type": "Recorder"}]}]})";
        try {
            world.LoadSceneJson(scene);
            // Records a failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.call;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("<test scene>: ") + c.pointerAndExpected);
        }
        // A refused load must not leave a half-built scene behind.
        EXPECT_TRUE(world.GetRuntime().LoadedScenes().empty());
    }
}

TEST(Notification, ScopedSubscriptionUnsubscribesInItsDestructor) {
    Notification<int, int> changed;
    std::vector<int> seen;
    auto plain = changed.Subscribe([&](int, int now) { seen.push_back(now); });
    {
        // Reports the negated old value, so its entries can be told from those of the plain
        // subscription. Invoke(1, 2) gives 2 then -1, and after the scope ends Invoke(2, 3) gives
        // just 3.
        ScopedSubscription scoped = changed.Subscribe([&](int old, int) { seen.push_back(-old); });
        changed.Invoke(1, 2);
    }
    changed.Invoke(2, 3);
    plain.Unsubscribe();
    changed.Invoke(3, 4);
    EXPECT_EQ(seen, (std::vector<int>{2, -1, 3}));
    EXPECT_EQ(changed.SubscriberCount(), 0u);
}

TEST(Notification, SubscriptionOutlivingItsNotificationIsHarmless) {
    Subscription s;
    {
        Notification<> n;
        s = n.Subscribe([] {});
    }
    // The notification is gone here, so the subscription has to notice that by itself, and
    // unsubscribing afterwards must do nothing.
    EXPECT_FALSE(s.Active());
    s.Unsubscribe();
}
