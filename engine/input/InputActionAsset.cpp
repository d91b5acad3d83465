/*
 * Owns a list of action maps and resolves text to a map or an action, leaving the search inside a
 * map to the map itself.
 */
#include "engine/input/InputActionAsset.h"

namespace Engine {

InputActionAsset::~InputActionAsset() = default;

InputActionMap& InputActionAsset::AddMap(std::string name, std::string id) {
    _maps.push_back(std::make_unique<InputActionMap>(std::move(name), std::move(id)));
    return *_maps.back();
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId) const {
    for (const auto& m : _maps)
        if (m->Name() == nameOrId) return m.get();
    // Ids come second, so a name match in a later map beats an id match in an earlier one.
    for (const auto& m : _maps)
        if (m->Id() == nameOrId) return m.get();
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view path) const {
    // Split at the first slash: "A/B/C" looks for "B/C" in map "A".
    if (const auto slash = path.find('/'); slash != std::string_view::npos) {
        const InputActionMap* map = FindActionMap(path.substr(0, slash));
        return map ? map->FindAction(path.substr(slash + 1)) : nullptr;
    }
    for (const auto& m : _maps)
        if (InputAction* a = m->FindAction(path)) return a;
    return nullptr;
}

}  // namespace Engine
