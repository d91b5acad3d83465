/*
 * Switches and evaluates a group of actions together, and converts such groups to and from JSON.
 * Enable registers the map with the InputSystem and resets its actions; Evaluate then passes the
 * input states on to them until Disable takes the map out and cancels what is in progress.
 * Callbacks can change the map during these loops, so the loops check its state again at each
 * step. The JSON half builds maps through AddAction and AddBinding, passing one id registry down
 * so that duplicates are found across everything read together.
 */
#include "engine/input/InputActionMap.h"

#include <algorithm>
#include <map>

#include "engine/core/Service.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace Engine {

InputActionMap::InputActionMap(std::string name, std::string id) : _id(id.empty() ? NewGuid() : std::move(id)) {
    SetName(std::move(name));
}

// The input system holds enabled maps by Ref: a destroyed map drops out by itself.
InputActionMap::~InputActionMap() = default;

InputAction& InputActionMap::AddAction(std::string name, InputActionType type, std::string id) {
    _actions.push_back(std::make_unique<InputAction>(std::move(name), std::move(id), type));
    // The back pointer lets AddBinding clear the map's settled flag.
    _actions.back()->_map = this;
    // A new action starts out Disabled and Evaluate would ignore it, so one added to a running map
    // is enabled at once.
    if (_enabled) _actions.back()->OnMapEnabled(Input::CurrentState());
    return *_actions.back();
}

InputAction* InputActionMap::FindAction(std::string_view nameOrId) const {
    // Names are tried on all actions before ids, so a name match wins over an id match.
    for (const auto& a : _actions)
        if (a->Name() == nameOrId) return a.get();
    for (const auto& a : _actions)
        if (a->Id() == nameOrId) return a.get();
    return nullptr;
}

void InputActionMap::Enable() {
    if (_enabled) return;
    ServiceSet& services = ServiceSet::Current();
    _enabled = true;
    // Without this a still frame could skip the map, and a stick already held when the map is
    // enabled would not be picked up.
    _settled = false;
    services.Get<InputSystem>().AddEnabledMap(*this);
    // OnMapEnabled fires no callbacks, so nothing can change the list during this loop.
    for (const auto& a : _actions) a->OnMapEnabled(Input::CurrentState());
}

void InputActionMap::Disable() {
    if (!_enabled) return;
    // Cleared before the cancel callbacks run, so a callback that calls Disable again returns at
    // once.
    _enabled = false;
    // The map may be disabled when no services are current; its actions are still canceled, with
    // time 0.
    ServiceSet* services = ServiceSet::TryCurrent();
    if (services) services->Get<InputSystem>().RemoveEnabledMap(*this);
    const double time = services ? Time::UnscaledSecondsAsDouble() : 0.0;
    Ref<InputActionMap> self(this);
    // Indexed, with the size read again each time, because a cancel callback may add actions and
    // reallocate the list. The loop ends early if a callback enables the map again, so that the
    // remaining actions keep their fresh state.
    for (std::size_t i = 0; i < _actions.size() && self && !_enabled; ++i) _actions[i]->OnMapDisabled(time);
}

void InputActionMap::Evaluate(const InputState& now, const InputState& before, double time, bool still) {
    // The first still frame is evaluated all the same: a pointer delta drops back to zero there
    // and gets its cancel. The second one in a row is skipped.
    if (still && _settled) return;
    _settled = still;  // a callback that enables the map again, or adds to it, clears it
    Ref<InputActionMap> self(this);
    // A callback that disables the map ends the loop, leaving the remaining actions unevaluated.
    for (std::size_t i = 0; i < _actions.size() && self && _enabled; ++i) _actions[i]->Evaluate(now, before, time);
}

// ---------------------------------------------------------------- JSON

namespace {

// Ids already used in the file being read, and where.
using IdRegistry = std::map<std::string, std::string>;

std::string ReadId(const Json& j, IdRegistry& ids, ReadContext& ctx) {
    // Entered before the checks, so a failure points at the id rather than at the object around
    // it.
    auto step = ctx.Enter("id");
    if (!j.contains("id")) ctx.Fail("an id (lower-case hexadecimal in groups 8-4-4-4-12)");
    const Json& v = j.at("id");
    if (!v.is_string() || !IsGuid(v.get<std::string>())) ctx.Fail("an id (lower-case hexadecimal in groups 8-4-4-4-12)");
    const std::string id = v.get<std::string>();
    // emplace leaves an existing entry alone, so on a duplicate the iterator gives the place where
    // the id was first seen, which the message quotes.
    auto [it, fresh] = ids.emplace(id, ctx.Pointer());
    if (!fresh) ctx.Fail("an id not used before in this file (" + it->second + " has it too)");
    return id;
}

std::string ReadName(const Json& j, ReadContext& ctx) {
    auto step = ctx.Enter("name");
    if (!j.contains("name") || !j.at("name").is_string() || j.at("name").get<std::string>().empty())
        ctx.Fail("a non-empty name");
    return j.at("name").get<std::string>();
}

void OnlyMembers(const Json& j, std::initializer_list<const char*> allowed, ReadContext& ctx) {
    // A misspelled optional member would otherwise pass unnoticed: "binding" for "bindings" would
    // load an action that has no controls.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; })) {
            auto step = ctx.Enter(it.key());
            std::string list;
            for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            ctx.Fail("no such member (expected " + list + ")");
        }
}

std::unique_ptr<InputActionMap> ReadMap(const Json& j, IdRegistry& ids, ReadContext& ctx) {
    if (!j.is_object()) ctx.Fail("an action map {\"name\", \"id\", \"actions\"}");
    OnlyMembers(j, {"name", "id", "actions"}, ctx);
    auto map = std::make_unique<InputActionMap>(ReadName(j, ctx), ReadId(j, ids, ctx));
    // Stays in scope for the rest of the function, so errors in an action are reported below
    // "actions" and its index.
    auto actionsStep = ctx.Enter("actions");
    if (!j.contains("actions") || !j.at("actions").is_array()) ctx.Fail("an array of actions");
    const Json& actions = j.at("actions");
    for (std::size_t i = 0; i < actions.size(); ++i) {
        auto step = ctx.Enter(i);
        const Json& a = actions[i];
        if (!a.is_object()) ctx.Fail("an action {\"name\", \"id\", \"type\", \"bindings\"}");
        OnlyMembers(a, {"name", "id", "type", "bindings"}, ctx);
        std::string name = ReadName(a, ctx);
        // FindAction matches ids too, so a name equal to the id of an earlier action in this map
        // is also refused.
        if (map->FindAction(name)) {
            auto nameStep = ctx.Enter("name");
            ctx.Fail("an action name not used before in this map");
        }
        std::string id = ReadId(a, ids, ctx);
        InputActionType type = InputActionType::Button;
        {
            auto typeStep = ctx.Enter("type");
            // A missing type means Button; a type that is present but not one of the three
            // strings, null included, is refused.
            const Json t = a.value("type", Json("Button"));
            if (t == "Button") type = InputActionType::Button;
            else if (t == "Float") type = InputActionType::Float;
            else if (t == "Vector2") type = InputActionType::Vector2;
            else ctx.Fail("\"Button\", \"Float\" or \"Vector2\"");
        }
        // The map is not enabled while it is being read, so adding an action here does not touch
        // the input state.
        InputAction& action = map->AddAction(std::move(name), type, std::move(id));
        // Bindings are optional: they can be added in code later.
        if (a.contains("bindings")) {
            auto bindingsStep = ctx.Enter("bindings");
            const Json& bindings = a.at("bindings");
            if (!bindings.is_array()) ctx.Fail("an array of bindings");
            for (std::size_t k = 0; k < bindings.size(); ++k) {
                auto bindingStep = ctx.Enter(k);
                InputBinding b;
                Codec<InputBinding>::Read(bindings[k], b, ctx);
                action.AddBinding(b);
            }
        }
    }
    return map;
}

Json WriteMap(const InputActionMap& map, WriteContext& ctx) {
    // Indexed by the action type, so the order must match InputActionType.
    static constexpr const char* kTypes[] = {"Button", "Float", "Vector2"};
    Json actions = Json::array();
    for (const auto& a : map.Actions()) {
        Json bindings = Json::array();
        for (const InputBinding& b : a->Bindings()) bindings.push_back(Codec<InputBinding>::Write(b, ctx));
        // The type is written even for a Button, where Read could do without it.
        actions.push_back(Json{{"name", a->Name()}, {"id", a->Id()}, {"type", kTypes[std::size_t(a->ActionType())]},
                               {"bindings", std::move(bindings)}});
    }
    return Json{{"name", map.Name()}, {"id", map.Id()}, {"actions", std::move(actions)}};
}

}  // namespace

void Codec<std::unique_ptr<InputActionMap>>::Read(const Json& j, std::unique_ptr<InputActionMap>& out, ReadContext& ctx) {
    // Null stands for "no map", and Write gives null back for an empty pointer.
    if (j.is_null()) {
        out.reset();
        return;
    }
    // A registry for this one map: its id and those of its actions must differ from each other,
    // but are not compared with maps read elsewhere.
    IdRegistry ids;
    out = ReadMap(j, ids, ctx);
}

Json Codec<std::unique_ptr<InputActionMap>>::Write(const std::unique_ptr<InputActionMap>& map, WriteContext& ctx) {
    return map ? WriteMap(*map, ctx) : Json(nullptr);
}

void Codec<std::vector<std::unique_ptr<InputActionMap>>>::Read(const Json& j, std::vector<std::unique_ptr<InputActionMap>>& out,
                                                             ReadContext& ctx) {
    if (!j.is_array()) ctx.Fail("an array of action maps");
    // Shared by all the maps in the array, so an action in the second map cannot reuse an id from
    // the first.
    IdRegistry ids;
    std::vector<std::unique_ptr<InputActionMap>> maps;
    for (std::size_t i = 0; i < j.size(); ++i) {
        auto step = ctx.Enter(i);
        // Unlike the single-map codec, this one refuses a null entry, because ReadMap requires an
        // object.
        auto map = ReadMap(j[i], ids, ctx);
        for (const auto& m : maps)
            if (m->Name() == map->Name()) {
                auto nameStep = ctx.Enter("name");
                ctx.Fail("a map name not used before in this file");
            }
        maps.push_back(std::move(map));
    }
    // Assigned only once the whole array has been read, so the previous maps stay in place until
    // then.
    out = std::move(maps);
}

Json Codec<std::vector<std::unique_ptr<InputActionMap>>>::Write(const std::vector<std::unique_ptr<InputActionMap>>& maps,
                                                              WriteContext& ctx) {
    Json a = Json::array();
    // Entries are dereferenced unchecked, so the list must hold no null pointers; AddMap and Read
    // do not put any in.
    for (const auto& m : maps) a.push_back(WriteMap(*m, ctx));
    return a;
}

}  // namespace Engine
