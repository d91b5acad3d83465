/*
 * Turns the event calls listed in a content file into callables, and back into JSON.
 * ReadPersistentCalls checks each entry and stores its type, name and argument at once, but defers
 * the target; the deferred step resolves it, then BindPersistentCall picks a method and BindMethod
 * builds `invoke` from it. ClonePersistentCalls repeats the binding for calls whose target was
 * itself copied. Code after a ctx.Fail relies on it not returning.
 */
#include "engine/events/Event.h"

#include <fmt/format.h>

#include "engine/core/ObjectCast.h"
#include "engine/reflect/Registry.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace Engine::detail {

namespace {
// One persistent call as a content file writes it.
struct CallEntry {
    // Raw JSON, because a target may be a path string or an object; ReadPersistentCalls tells them
    // apart.
    JsonValue target;
    std::string type;
    std::string call;
    JsonValue arg;

    template <class B>
    static void Describe(B& t) {
        t.Field("target", &CallEntry::target, Required);
        t.Field("type", &CallEntry::type, Required);
        t.Field("call", &CallEntry::call, Required);
        t.Field("arg", &CallEntry::arg);
        t.Shape("a call {\"target\": path, \"type\": name, \"call\": name, \"arg\": value}");
    }
};
}  // namespace

// Makes `pc.invoke` call `method` on `pc.target`.
static void BindMethod(PersistentCall& pc, const MethodInfo& method, const std::vector<std::type_index>& eventArgs,
                       ReadContext& ctx);

void BindPersistentCall(PersistentCall& pc, const std::vector<std::type_index>& eventArgs, ReadContext& ctx) {
    Object* target = pc.target.GetObject();
    if (!target) ctx.Fail("an existing target for the call '" + pc.call + "'");
    const Registry& registry = Registry::Current();
    const MethodInfo* method = nullptr;
    // Of overloads, the one this call can use: one parameter for a constant
    // argument, else none or the event's own.
    auto fits = [&](const MethodInfo& m) { return pc.hasArg ? m.params.size() == 1 : m.params.empty() || m.params == eventArgs; };
    // The lookup goes by the object's dynamic type, not by `pc.type`, which only words the error
    // below.
    if (const TypeInfo* type = registry.Find(typeid(*target))) method = type->FindMethod(pc.call, fits);
    // A component whose own type is unregistered or lacks the method can still be called through
    // what Component registers.
    if (!method && ObjectCast<Component>(target))
        if (const TypeInfo* base = registry.Find(typeid(Component))) method = base->FindMethod(pc.call, fits);
    if (!method) ctx.Fail(fmt::format("a method or property of {} (it has no '{}' callable from events)", pc.type, pc.call));
    BindMethod(pc, *method, eventArgs, ctx);
}

static void BindMethod(PersistentCall& pc, const MethodInfo& m, const std::vector<std::type_index>& eventArgs,
                       ReadContext& ctx) {
    const MethodInfo* method = &m;
    // Kept so that a clone can bind to its own target without a second lookup; the pointed-to
    // method must outlive the call.
    pc.method = method;
    Object* target = pc.target.GetObject();
    // The callables below hold this reference by value and ask it for the object at each call, so
    // a call whose target is gone does nothing.
    RefBase ref = pc.target;
    if (pc.hasArg) {
        if (method->params.size() != 1)
            ctx.Fail(fmt::format("no \"arg\": {}.{}{} takes {} parameters", pc.type, pc.call, method->signature,
                                 method->params.size()));
        auto step = ctx.Enter("arg");
        // The constant is handed over once, while ctx is at hand to report errors under "arg"; the
        // resulting callable ignores the arguments the event passes.
        auto bound = method->bindConstant(*target, pc.arg, ctx);
        pc.invoke = [bound](void* const*) { bound(); };
        return;
    }
    if (method->params.empty()) {
        pc.invoke = [invoke = method->invoke, ref](void* const*) {
            if (Object* o = ref.GetObject()) invoke(*o, nullptr);
        };
        return;
    }
    if (method->params == eventArgs) {
        pc.invoke = [invoke = method->invoke, ref](void* const* args) {
            if (Object* o = ref.GetObject()) invoke(*o, args);
        };
        return;
    }
    ctx.Fail(fmt::format("an \"arg\" for {}.{}{}: it takes parameters this event does not pass", pc.type, pc.call,
                         method->signature));
}

void ReadPersistentCalls(const Json& j, std::vector<PersistentCall>& out, const std::vector<std::type_index>& eventArgs,
                         ReadContext& ctx) {
    if (!j.is_array()) ctx.Fail("a list of calls [{\"target\": path, \"type\": name, \"call\": name, \"arg\": value}]");
    out.clear();
    // Full size before anything is deferred: the deferred steps find their call by index, so `out`
    // must outlive them and keep its order.
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        auto step = ctx.Enter(i);
        CallEntry entry;
        ReadValue(j[i], entry, ctx);
        PersistentCall& pc = out[i];
        pc.type = entry.type;
        // SceneObject is accepted by name, without a registry entry.
        if (pc.type != "SceneObject" && !Registry::Current().Find(pc.type)) {
            auto s = ctx.Enter("type");
            ctx.Fail("a registered type (there is no type '" + pc.type + "')");
        }
        pc.call = entry.call;
        if (entry.arg) {
            pc.arg = *entry.arg;
            pc.hasArg = true;
        }
        Json spec;
        {
            auto s = ctx.Enter("target");
            const Json& t = *entry.target;
            // A bare path is expanded by type: "Door" becomes {"object": "Door"} for SceneObject,
            // and {"component": "Door", "type": T} for another type T. An object is passed to the
            // resolver as it is.
            if (t.is_string()) {
                if (pc.type == "SceneObject") spec = Json{{"object", t}};
                else spec = Json{{"component", t}, {"type", pc.type}};
            } else if (t.is_object()) {
                spec = t;
            } else {
                ctx.Fail("a target path");
            }
            // Checked here because the deferred step calls ctx.resolve without testing it.
            if (!ctx.resolve) ctx.Fail("no target here (this file cannot refer to objects)");
        }
        std::vector<PersistentCall>* list = &out;
        // `spec` and `eventArgs` are copied into the step, but ctx and the list are only referred
        // to, so both must still exist when it runs.
        ctx.Defer([list, i, spec, eventArgs, &ctx] {
            PersistentCall& call = (*list)[i];
            Object* found = nullptr;
            {
                auto s = ctx.Enter("target");
                found = ctx.resolve(spec, &CastTo<Object>, ctx);
                if (!found) ctx.Fail("the path of an existing object with a " + call.type);
            }
            // Set before binding, which reads the target from the call.
            call.target = RefBase(found);
            BindPersistentCall(call, eventArgs, ctx);
        });
    }
}

Json WritePersistentCalls(const std::vector<PersistentCall>& calls, WriteContext& ctx) {
    Json a = Json::array();
    for (const auto& c : calls) {
        Json e;
        const Object* target = c.target.GetObject();
        // Calls to destroyed objects are left out, so the result can be shorter than `calls`.
        if (!target) continue;
        e["target"] = ctx.writeRef ? ctx.writeRef(target) : Json{{"id", target->InstanceId()}};
        e["type"] = c.type;
        e["call"] = c.call;
        if (c.hasArg) e["arg"] = c.arg;
        a.push_back(std::move(e));
    }
    return a;
}

SharedCalls ClonePersistentCalls(const SharedCalls& from, const std::vector<std::type_index>& eventArgs,
                                 CloneContext& ctx) {
    if (!from || from->empty()) return nullptr;
    // True once a target is gone or maps to another object; only then is a new list needed.
    bool moves = false;
    for (const PersistentCall& c : *from) {
        const Object* target = c.target.GetObject();
        if (!target || ctx.Map(target) != target) moves = true;
    }
    // The list is copied on write, so the copy may share it.
    if (!moves) return from;
    // For example, if A maps to its copy A2, B maps to itself and a third target is gone, the new
    // list has two calls: one bound to A2, and B's with its callable reused.
    auto calls = std::make_shared<std::vector<PersistentCall>>();
    calls->reserve(from->size());
    ReadContext read("<copy>");
    for (const PersistentCall& c : *from) {
        const Object* target = c.target.GetObject();
        if (!target) continue;  // a call to a destroyed object is not copied
        PersistentCall& pc = calls->emplace_back();
        Object* copy = ctx.Map(target);
        pc.target = RefBase(copy);
        pc.type = c.type;
        pc.call = c.call;
        pc.arg = c.arg;
        pc.hasArg = c.hasArg;
        // With the same target, the callable already built still reaches the right object.
        if (copy == target) {
            pc.invoke = c.invoke;
            pc.method = c.method;
        } else if (c.method) {
            BindMethod(pc, *c.method, eventArgs, read);  // the copy is of the original's type
        } else {
            // With no method recorded there is nothing to rebind directly, so it is looked up
            // again by name on the copy.
            BindPersistentCall(pc, eventArgs, read);
        }
    }
    return calls;
}

}  // namespace Engine::detail
