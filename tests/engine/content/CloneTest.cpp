/*
 * Checks what Instantiate does with references and event calls when it copies an object tree. A
 * scene is loaded whose Wiring component points at itself, at its child, at an outsider and at an
 * object destroyed before the copy. The copy is then invoked and compared by address and by the
 * shared Calls() log, which the test clears before each round of invocations. Finally the copy is
 * rewired and the original is invoked to show that the two do not share state.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "engine/Recorder.h"

using namespace Engine;
using EngineTests::Calls;
using EngineTests::Recorder;

namespace {

// A value with a codec of its own (no Cloner): copied through its JSON form.
struct Pointer {
    Ref<SceneObject> at;
};

struct Hook {
    Ref<Recorder> target;
    Event<> fired;
    template <class B>
    static void Describe(B& t) {
        t.Field("target", &Hook::target);
        t.Field("fired", &Hook::fired);
    }
};

// Holds one field for each shape a reference can hide in: a direct event, an event with arguments,
// a list of structs, an optional struct, and a type with its own codec.
class Wiring : public Component {
public:
    Event<> onPing;
    Event<float, float> onAdd;
    std::vector<Hook> hooks;
    std::optional<Hook> spare;
    Pointer pointer;
    template <class B>
    static void Describe(B& t) {
        t.Field("onPing", &Wiring::onPing);
        t.Field("onAdd", &Wiring::onAdd);
        t.Field("hooks", &Wiring::hooks);
        t.Field("spare", &Wiring::spare);
        t.Field("pointer", &Wiring::pointer);
    }
};

}  // namespace

// The specialization has to sit outside the unnamed namespace, and ahead of the code that
// registers Wiring, since that registration needs the codec for its pointer field.
template <>
struct Engine::Codec<Pointer> {
    // The context is handed on, so the wrapped Ref is resolved like a plain reference field and
    // can be redirected during a copy.
    static void Read(const Json& j, Pointer& out, ReadContext& ctx) { Codec<Ref<SceneObject>>::Read(j, out.at, ctx); }
    static Json Write(const Pointer& v, WriteContext& ctx) { return Codec<Ref<SceneObject>>::Write(v.at, ctx); }
};

namespace {

// Paths are written from the scene root, even for Box naming itself. Box/Inner lies inside the
// copied tree and must be redirected, Outside must not be, and Gone exists so that one call can
// lose its target.
const char* kWired = R"({"name": "Wired", "objects": [
  {"name": "Outside", "components": [{"type": "Recorder", "fields": {"label": "outside"}}]},
  {"name": "Box", "components": [
     {"type": "Recorder", "fields": {"label": "box"}},
     {"type": "Wiring", "fields": {
       "onPing": [{"target": "Box", "type": "Recorder", "call": "Ping"},
                  {"target": "Outside", "type": "Recorder", "call": "Ping"},
                  {"target": "Box/Inner", "type": "Recorder", "call": "Say", "arg": "hi"},
                  {"target": "Gone", "type": "Recorder", "call": "Ping"}],
       "onAdd": [{"target": "Box/Inner", "type": "Recorder", "call": "Add"}],
       "hooks": [{"target": {"component": "Box/Inner", "type": "Recorder"},
                  "fired": [{"target": "Box/Inner", "type": "Recorder", "call": "Ping"}]},
                 {"target": {"component": "Outside", "type": "Recorder"}}],
       "spare": {"target": {"component": "Box", "type": "Recorder"}},
       "pointer": {"object": "Box/Inner"}}}],
   "children": [{"name": "Inner", "components": [{"type": "Recorder", "fields": {"label": "inner"}}]}]},
  {"name": "Gone", "components": [{"type": "Recorder", "fields": {"label": "gone"}}]}
]})";

Testing::WorldOptions WiringOptions() {
    return {.registerTypes = [](Registry& r) {
        EngineTests::RegisterTestTypes(r);
        r.Type<Wiring>();
    }};
}

Recorder& RecorderOf(SceneObject& o) { return *o.GetComponent<Recorder>(); }

}  // namespace

TEST(ContentLoader, CopyRetargetsReferencesAndEventCallsIntoTheCopyWithoutJson) {
    Testing::World world(WiringOptions());
    Scene& scene = world.LoadSceneJson(kWired);
    SceneObject& box = *scene.Find("Box");
    SceneObject& outside = *scene.Find("Outside");
    Wiring& original = *box.GetComponent<Wiring>();
    // A listener added at run time, unlike the four calls read from the scene; it must run on the
    // original and not on the copy.
    original.onPing.AddListener([] { Calls().push_back("listener"); });
    // Has to happen before Instantiate, so that the copy meets a call whose target is already
    // dead.
    DestroyImmediate(scene.Find("Gone"));

    SceneObject& copy = Instantiate(box);
    SceneObject& inner = copy.GetTransform().Find("Inner")->GetSceneObject();
    ASSERT_NE(&inner, scene.Find("Box/Inner"));
    Wiring& w = *copy.GetComponent<Wiring>();
    // Labels are copied too, so both trees would log the same words. Renaming "box" to "copy.box"
    // and "inner" to "copy.inner" makes the log show which tree answered.
    for (auto& s : {&RecorderOf(copy), &RecorderOf(inner)}) s->label = "copy." + s->label;

    // Calls into the copied tree reach the copies, the others their old
    // targets; a call to a destroyed object and the runtime listeners stay behind.
    ASSERT_EQ(w.onPing.PersistentCallCount(), 3u);
    // Persistent calls are not counted as listeners: three of them are present while this is zero.
    EXPECT_EQ(w.onPing.ListenerCount(), 0u);
    Calls().clear();
    w.onPing.Invoke();
    w.onAdd.Invoke(2, 3);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"copy.box.Ping", "outside.Ping", "copy.inner.Say(hi)",
                                                  "copy.inner.Add(5)"}));
    EXPECT_EQ(w.onPing.PersistentCalls()[0].target.GetObject(), &RecorderOf(copy));

    // Structs, lists and optionals are copied member by member, by the same rule.
    ASSERT_EQ(w.hooks.size(), 2u);
    EXPECT_EQ(w.hooks[0].target.Get(), &RecorderOf(inner));
    EXPECT_EQ(w.hooks[1].target.Get(), &RecorderOf(outside));
    Calls().clear();
    w.hooks[0].fired.Invoke();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"copy.inner.Ping"}));
    ASSERT_TRUE(w.spare);
    EXPECT_EQ(w.spare->target.Get(), &RecorderOf(copy));
    // A kind with a codec of its own goes through JSON, redirected the same way.
    EXPECT_EQ(w.pointer.at.Get(), &inner);

    // The original is untouched, and rewiring the copy leaves it so.
    w.onPing.AddPersistentCall(RecorderOf(outside), "Recorder", "Ping");
    // Still four, because destroying Gone does not remove its call from the original's list;
    // invoking merely passes over it, which is why the log below has no "gone.Ping". A list shared
    // with the copy would have shown the call added above.
    EXPECT_EQ(original.onPing.PersistentCallCount(), 4u);
    Calls().clear();
    original.onPing.Invoke();
    // Persistent calls run first, in file order, and the run-time listener follows.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"box.Ping", "outside.Ping", "inner.Say(hi)", "listener"}));
    EXPECT_EQ(original.hooks[0].target.Get(), &RecorderOf(*scene.Find("Box/Inner")));
}
