#pragma once
// Which hooks a component type overrides, so the frame loop walks only the
// components that have work in that step, and making or tearing down many
// components (a level) skips the calls of hooks nobody wrote.

#include <type_traits>

namespace Engine {

class Component;

enum ComponentHook : unsigned {
    HookUpdate = 1u << 0,
    HookLateUpdate = 1u << 1,
    HookStart = 1u << 2,
    HookReset = 1u << 3,
    HookCreate = 1u << 4,
    HookEnable = 1u << 5,
    HookDisable = 1u << 6,
    HookDestroy = 1u << 7,
    HookDrawGizmos = 1u << 8,
};

namespace detail {
// Naming a protected hook through a derived class gives a member pointer of
// the class that last declared it: Component's own means "not overridden".
template <class T>
struct HookProbe : T {
    static constexpr unsigned Mask() {
        unsigned mask = 0;
        if (!std::is_same_v<decltype(&HookProbe::OnUpdate), void (Component::*)()>) mask |= HookUpdate;
        if (!std::is_same_v<decltype(&HookProbe::OnLateUpdate), void (Component::*)()>) mask |= HookLateUpdate;
        if (!std::is_same_v<decltype(&HookProbe::OnStart), void (Component::*)()>) mask |= HookStart;
        if (!std::is_same_v<decltype(&HookProbe::OnReset), void (Component::*)()>) mask |= HookReset;
        if (!std::is_same_v<decltype(&HookProbe::OnCreate), void (Component::*)()>) mask |= HookCreate;
        if (!std::is_same_v<decltype(&HookProbe::OnEnable), void (Component::*)()>) mask |= HookEnable;
        if (!std::is_same_v<decltype(&HookProbe::OnDisable), void (Component::*)()>) mask |= HookDisable;
        if (!std::is_same_v<decltype(&HookProbe::OnDestroy), void (Component::*)()>) mask |= HookDestroy;
        if (!std::is_same_v<decltype(&HookProbe::OnDrawGizmos), void (Component::*)()>) mask |= HookDrawGizmos;
        return mask;
    }
};
}  // namespace detail

template <class T>
constexpr unsigned ComponentHookMask() {
    if constexpr (std::is_final_v<T>) return ~0u;
    else return detail::HookProbe<T>::Mask();
}

}  // namespace Engine
