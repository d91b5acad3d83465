/*
 * Implements layer tests, guarded activation, a recursive search by name and writes to the shadow
 * caster's outline fields. Both outline setters go through PrivateField, which gets the field's
 * address from the reflection registry, so the engine types must be registered before either is
 * called. The class keeps no state between calls.
 */
#include "framework/ExtensionMethods.h"

#include <stdexcept>

#include "engine/reflect/Registry.h"
#include "engine/scene/Transform.h"

namespace Varrow {

bool ExtensionMethods::Contains(std::int32_t layerMask, const Engine::SceneObject& object) {
    // The mask is shifted as unsigned so that layer 31, the sign bit, reads like the others; mask
    // 0b1010 with layer 3 shifts down to 1 and matches.
    return (static_cast<std::uint32_t>(layerMask) >> static_cast<unsigned>(object.Layer()) & 1u) != 0;
}

bool ExtensionMethods::SetActiveSafe(Engine::SceneObject* target, bool value) {
    if (value) {
        if (!Engine::IsAlive(target) || target->ActiveInHierarchy()) return false;
        target->SetActive(true);
        return true;
    }
    if (Engine::IsAlive(target) && target->ActiveInHierarchy()) {
        target->SetActive(false);
        return true;
    }
    return false;
}

Engine::Transform* ExtensionMethods::FindInChildren(Engine::Transform& node, std::string_view name) {
    return _findInChildren(node, name);
}

Engine::Transform* ExtensionMethods::_findInChildren(Engine::Transform& node, std::string_view name) {
    if (node.GetSceneObject().Name() == name) return &node;
    for (Engine::Transform* child : node.Children())
        if (Engine::Transform* found = _findInChildren(*child, name)) return found;
    return nullptr;
}

void* ExtensionMethods::PrivateField(Engine::ShadowCaster2D& shadowCaster, const char* field, const std::type_info& type) {
    const Engine::TypeInfo* info = Engine::Registry::Current().Find<Engine::ShadowCaster2D>();
    const Engine::FieldInfo* f = info ? info->FindField(field) : nullptr;
    // Callers cast the returned void pointer straight to their own type, so the exact type
    // comparison here is what keeps that cast valid.
    if (!f || f->type != std::type_index(type))
        throw std::logic_error(std::string("ShadowCaster2D has no field '") + field +
                               "' of the expected type: register the engine types (Engine::RegisterEngine) first");
    return f->address(info->cast(&shadowCaster));
}

void ExtensionMethods::SetPath(Engine::ShadowCaster2D& shadowCaster, const std::vector<Engine::Vector3>& path) {
    *static_cast<std::vector<Engine::Vector3>*>(PrivateField(shadowCaster, "m_ShapePath", typeid(std::vector<Engine::Vector3>))) = path;
}

void ExtensionMethods::SetPathHash(Engine::ShadowCaster2D& shadowCaster, std::int32_t hash) {
    *static_cast<std::int32_t*>(PrivateField(shadowCaster, "m_ShapePathHash", typeid(std::int32_t))) = hash;
}

}  // namespace Varrow
