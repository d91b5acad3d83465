#pragma once
// Singleton<T>: base of the scene singletons, components of which one
// instance is registered and reached from anywhere through T::Instance().
//
//   class Track : public Varrow::Singleton<Track> { ... };
//
// Registration happens in OnCreate and in every OnEnable, and is undone in
// OnDisable when this component is the registered one. Instance() only reads
// the registration: it never searches the scene and never creates anything,
// so it is null before the first instance registered and after the
// registered one was disabled or destroyed.
//
// A second instance while another is registered is a configuration error:
// its OnCreate and each later OnEnable throw std::runtime_error naming both
// scene objects. The exception leaves the hook, so a subclass that overrides
// OnCreate (calling the base first) does none of its own creation work for
// the rejected instance; the engine logs the error and the registered
// instance stays.
//
// Each closed type keeps its own registration (Singleton<Track> and
// Singleton<GameplayManager> never interfere). Main thread only.

#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Varrow {

namespace detail {
// "There cannot be more than one <type> script in scene. The instances <registered> and <other> were found."
std::string DuplicateSingletonMessage(const std::string& type, const std::string& registered, const std::string& other);
}  // namespace detail

template <class T>
class Singleton : public Engine::Component {
public:
    // The registered instance, or null.
    static T* Instance() { return _instance.Get(); }

protected:
    Singleton() { static_assert(std::is_base_of_v<Singleton<T>, T>, "a singleton names itself: class X : Singleton<X>"); }

    // Subclasses that override these call the base first.
    void OnCreate() override { Initialize(); }
    void OnEnable() override { Initialize(); }
    void OnDisable() override {
        if (_instance.Get() == static_cast<T*>(this)) _instance = nullptr;
    }

    // One registration per closed type. A Ref, so a registered instance that
    // was destroyed reads as empty.
    static inline Engine::Ref<T> _instance;

private:
    void Initialize() {
        T* self = static_cast<T*>(this);
        if (!_instance) {
            _instance = self;
            return;
        }
        if (_instance.Get() == self) return;
        throw std::runtime_error(detail::DuplicateSingletonMessage(Engine::PlainTypeName(typeid(T)),
                                                                 _instance->GetSceneObject().Name(),
                                                                 GetSceneObject().Name()));
    }
};

}  // namespace Varrow
