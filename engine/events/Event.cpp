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

void BindPersistentCall(PersistentCall& pc, const std::vector<std::type_index>& eventArgs, ReadContext& ctx) {
    Object* target = pc.target.GetObject();
    if (!target) ctx.Fail("an existing target for the call '" + pc.call + "'");
    const Registry& registry = Registry::Current();
    const MethodInfo* method = nullptr;
    // Of overloads, the one this call can use: one parameter for a constant
    // argument, else none or the event's own.
    auto fits = [&](const MethodInfo& m) { return pc.hasArg ? m.params.size() == 1 : m.params.empty() || m.params == eventArgs; };
    if (const TypeInfo* type = registry.Find(typeid(*target))) method = type->FindMethod(pc.call, fits);
    if (!method && ObjectCast<Component>(target))
        if (const TypeInfo* base = registry.Find(typeid(Component))) method = base->FindMethod(pc.call, fits);
    if (!method) ctx.Fail(fmt::format("a method or property of {} (it has no '{}' callable from events)", pc.type, pc.call));
    RefBase ref = pc.target;
    if (pc.hasArg) {
        if (method->params.size() != 1)
            ctx.Fail(fmt::format("no \"arg\": {}.{}{} takes {} parameters", pc.type, pc.call, method->signature,
                                 method->params.size()));
        auto step = ctx.Enter("arg");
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
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        auto step = ctx.Enter(i);
        CallEntry entry;
        ReadValue(j[i], entry, ctx);
        PersistentCall& pc = out[i];
        pc.type = entry.type;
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
            if (t.is_string()) {
                if (pc.type == "SceneObject") spec = Json{{"object", t}};
                else spec = Json{{"component", t}, {"type", pc.type}};
            } else if (t.is_object()) {
                spec = t;
            } else {
                ctx.Fail("a target path");
            }
            if (!ctx.resolve) ctx.Fail("no target here (this file cannot refer to objects)");
        }
        std::vector<PersistentCall>* list = &out;
        ctx.Defer([list, i, spec, eventArgs, &ctx] {
            PersistentCall& call = (*list)[i];
            Object* found = nullptr;
            {
                auto s = ctx.Enter("target");
                found = ctx.resolve(spec, &CastTo<Object>, ctx);
                if (!found) ctx.Fail("the path of an existing object with a " + call.type);
            }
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
        if (!target) continue;
        e["target"] = ctx.writeRef ? ctx.writeRef(target) : Json{{"id", target->InstanceId()}};
        e["type"] = c.type;
        e["call"] = c.call;
        if (c.hasArg) e["arg"] = c.arg;
        a.push_back(std::move(e));
    }
    return a;
}

}  // namespace Engine::detail
