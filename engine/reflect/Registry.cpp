/*
 * Keeps each type description once and indexes it by C++ type, numeric tag and name. Add takes
 * ownership and fills the indexes, which the Find methods and Object's type queries then read; a
 * lookup that misses gives null. Object's queries go through the current registry, so their
 * answers follow SetCurrent.
 */
#include "engine/reflect/Registry.h"

#include <stdexcept>

namespace Engine {

Registry& Registry::Empty() {
    static Registry empty;
    return empty;
}

void Registry::SetCurrent(Registry* registry) { s_current = registry; }

// Declared with Object (core knows no registry): the registered type of an object.
const TypeInfo* Object::Type() const { return Registry::Current().FindByTag(DynamicTypeTag()); }

std::string_view Object::TypeName() const {
    const TypeInfo* type = Type();
    return type ? std::string_view(type->name) : std::string_view("Object");
}

// The name is checked before any index changes, so a duplicate throws and leaves the registry as
// it was. The indexes hold plain pointers that stay valid as _types grows, because only the
// unique_ptrs move.
TypeInfo& Registry::Add(std::unique_ptr<TypeInfo> info) {
    if (_byName.count(info->name)) throw std::logic_error("type registered twice: " + info->name);
    TypeInfo& ref = *info;
    _byType[ref.type] = &ref;
    // Tag 0 means none, so its slot stays null. Tag 5 on a table of 3 grows it to 6, with null in
    // the gaps.
    if (ref.tag) {
        if (ref.tag >= _byTag.size()) _byTag.resize(ref.tag + 1, nullptr);
        _byTag[ref.tag] = &ref;
    }
    _byName[ref.name] = &ref;
    _types.push_back(std::move(info));
    return ref;
}

void Registry::AddStartupHook(StartupPhase phase, std::string name, std::function<void()> run) {
    _hooks.push_back({phase, std::move(name), std::move(run)});
}

void Registry::AddStartupHook(StartupPhase phase, std::string_view type, std::string_view member,
                              std::function<void()> run) {
    std::string name;
    name.reserve(type.size() + 1 + member.size());
    name.append(type).append(".").append(member);
    AddStartupHook(phase, std::move(name), std::move(run));
}

const TypeInfo* Registry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::Types() const {
    std::vector<const TypeInfo*> out;
    for (const auto& t : _types) out.push_back(t.get());
    return out;
}

}  // namespace Engine
