/*
 * Looks up states and parameters by name, and turns controller JSON into checked layers. Reading a
 * layer first fills its plain fields, which also builds a trial instance of each state behaviour,
 * then checks names and derives the state hashes. Trigger names are checked later, in OnLoaded,
 * because a layer being read has no view of the controller's parameters. A bad layer is reported
 * through the read context, whereas an unknown trigger is only logged.
 */
#include "engine/anim/AnimatorController.h"

#include <set>

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"

namespace Engine {

// The result is above zero whatever the fields hold: length 0 with a 2.5 second clip gives 2.5,
// and with an empty clip or none gives 1.
float AnimatorState::Length() const {
    if (length > 0) return length;
    if (clip && clip->Length() > 0) return clip->Length();
    return 1;
}

int AnimatorLayer::FindState(std::string_view state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return int(i);
    return -1;
}

// Gives -1 only for a layer without states; a default name that matches nothing falls back to the
// first state.
int AnimatorLayer::DefaultStateIndex() const {
    if (states.empty()) return -1;
    const int i = defaultState.empty() ? 0 : FindState(defaultState);
    return i < 0 ? 0 : i;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

// The transition stays in the list after the error, but it never fires.
void AnimatorController::OnLoaded() {
    for (const auto& layer : layers)
        for (const auto& t : layer.transitions)
            if (!t.trigger.empty() && FindParameter(t.trigger) < 0)
                Log::Error("animator controller '{}': layer '{}' has a transition on trigger '{}', which is not a parameter "
                           "(add it to \"parameters\")",
                           Name(), layer.name, t.trigger);
}

void Codec<StateBehaviourSpec>::Read(const Json& j, StateBehaviourSpec& out, ReadContext& ctx) {
    ReadFields(StructType<StateBehaviourSpec>(), j, &out, ctx);
    // Build one instance now so that a wrong type or field is refused with the file.
    std::unique_ptr<StateMachineBehaviour> instance;
    {
        auto s = ctx.Enter("type");
        instance = CreateStateBehaviour(out.type);
        if (!instance) ctx.Fail("a registered state behaviour type (there is no '" + out.type + "' deriving from StateMachineBehaviour)");
    }
    // The trial instance only proves that the values fit the type and is dropped on return;
    // `out.fields` keeps the JSON for each animator's own instances.
    auto s = ctx.Enter("fields");
    const TypeInfo* type = Registry::Current().Find(out.type);
    ReadFields(*type, out.fields, type->cast(instance.get()), ctx);
}

Json Codec<StateBehaviourSpec>::Write(const StateBehaviourSpec& v, WriteContext& ctx) {
    return WriteFields(StructType<StateBehaviourSpec>(), &v, ctx);
}

void Codec<AnimatorLayer>::Read(const Json& j, AnimatorLayer& out, ReadContext& ctx) {
    ReadFields(StructType<AnimatorLayer>(), j, &out, ctx);
    // Names are collected per layer, so two layers may each have a state "Closed".
    std::set<std::string> names;
    {
        auto s = ctx.Enter("states");
        for (std::size_t i = 0; i < out.states.size(); ++i) {
            auto& state = out.states[i];
            auto e = ctx.Enter(i);
            if (state.name.empty() || !names.insert(state.name).second) {
                auto n = ctx.Enter("name");
                ctx.Fail("a state name that is not empty and not used twice in the layer");
            }
            // Derived here because the hashes are not described fields; "Closed" in "Base Layer"
            // gets its full hash from "Base Layer.Closed".
            state.shortNameHash = Animator::StringToHash(state.name);
            state.fullPathHash = Animator::StringToHash(out.name + "." + state.name);
        }
    }
    if (!out.defaultState.empty() && out.FindState(out.defaultState) < 0) {
        auto s = ctx.Enter("defaultState");
        ctx.Fail("the name of a state of the layer");
    }
    auto s = ctx.Enter("transitions");
    for (std::size_t i = 0; i < out.transitions.size(); ++i) {
        const auto& t = out.transitions[i];
        auto e = ctx.Enter(i);
        if (!t.from.empty() && out.FindState(t.from) < 0) {
            auto f = ctx.Enter("from");
            ctx.Fail("the name of a state of the layer, or \"\" for any state");
        }
        // An empty `to` fails here too, since no state has an empty name.
        if (out.FindState(t.to) < 0) {
            auto f = ctx.Enter("to");
            ctx.Fail("the name of a state of the layer");
        }
        if (t.trigger.empty() && !t.hasExitTime) ctx.Fail("a transition with a \"trigger\" or \"hasExitTime\": true");
        // Exit time is measured on the `from` state, so an any-state transition cannot rely on it
        // alone.
        if (t.trigger.empty() && t.from.empty()) ctx.Fail("a trigger on a transition from any state");
        if (t.duration < 0) {
            auto f = ctx.Enter("duration");
            ctx.Fail("a duration of 0 seconds or more");
        }
    }
}

}  // namespace Engine
