#include "engine/events/Event.h"

#include <fmt/format.h>

#include "engine/reflect/Registry.h"
#include "engine/scene/Component.h"

namespace Engine::detail {

void BindPersistentCall(PersistentCall& pc, const std::vector<std::type_index>& eventArgs, ReadContext& ctx) {
    Object* target = pc.target.GetObject();
    if (!target) ctx.Fail("an existing target for the call '" + pc.call + "'");
    const Registry& registry = Registry::Current();
    const MethodInfo* method = nullptr;
    // Of overloads, the one this call can use: one parameter for a constant
    // argument, else none or the event's own.
    auto fits = [&](const MethodInfo& m) { return pc.hasArg ? m.params.size() == 1 : m.params.empty() || m.params == eventArgs; };
    if (const TypeInfo* type = registry.Find(typeid(*target))) method = type->FindMethod(pc.call, fits);
    if (!method && dynamic_cast<Component*>(target))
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
        const Json& c = j[i];
        if (!c.is_object()) ctx.Fail("a call {\"target\": path, \"type\": name, \"call\": name}");
        for (auto it = c.begin(); it != c.end(); ++it)
            if (it.key() != "target" && it.key() != "type" && it.key() != "call" && it.key() != "arg") {
                auto s = ctx.Enter(it.key());
                ctx.Fail("one of target, type, call, arg");
            }
        PersistentCall& pc = out[i];
        {
            auto s = ctx.Enter("type");
            if (!c.contains("type") || !c["type"].is_string()) ctx.Fail("the registered type name of the target");
            pc.type = c["type"].get<std::string>();
            if (pc.type != "SceneObject" && !Registry::Current().Find(pc.type))
                ctx.Fail("a registered type (there is no type '" + pc.type + "')");
        }
        {
            auto s = ctx.Enter("call");
            if (!c.contains("call") || !c["call"].is_string()) ctx.Fail("the name of a method or property");
            pc.call = c["call"].get<std::string>();
        }
        if (c.contains("arg")) {
            pc.arg = c["arg"];
            pc.hasArg = true;
        }
        Json spec;
        {
            auto s = ctx.Enter("target");
            if (!c.contains("target")) ctx.Fail("a target path");
            const Json& t = c["target"];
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
