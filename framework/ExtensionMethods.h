#pragma once
// Small operations on scene objects, lists, transforms and the 2D shadow caster.

#include <array>
#include <chrono>
#include <cstdint>
#include <random>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjectCast.h"
#include "engine/runtime/Runtime.h"
#include "engine/render/ShadowCaster2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "framework/InvalidCastException.h"

namespace Varrow {

class ExtensionMethods {
public:
    static inline const char* const DestroySceneObjectMessage =
        "The method \"DestroySceneObject\" is only available for classes that are SceneObject, or Component, or have "
        "been inherited from any of them.";

    // Destroys a scene object, or the scene object of a component, at the end
    // of the frame, and returns the empty value of T so the caller can clear
    // its reference in the same statement:  _menu = DestroySceneObject(_menu);
    // A missing target (null or destroyed) is left alone. Any other kind of
    // target raises InvalidCastException; nothing is destroyed.
    template <class T>
    static T DestroySceneObject(const T& target) {
        if constexpr (IsHandle<T>::value) {
            using U = typename IsHandle<T>::type;
            Engine::Object* object = AsObject(target);
            if constexpr (std::is_base_of_v<Engine::SceneObject, U>) {
                if (Engine::IsAlive(object)) Engine::Destroy(object);
            } else if constexpr (std::is_base_of_v<Engine::Component, U>) {
                if (Engine::IsAlive(object)) Engine::Destroy(&static_cast<Engine::Component*>(object)->GetSceneObject());
            } else if constexpr (std::is_base_of_v<U, Engine::SceneObject> || std::is_base_of_v<U, Engine::Component>) {
                // A base handle (Object): the dynamic type decides.
                if (!Engine::IsAlive(object)) return T{};
                if (auto* so = Engine::ObjectCast<Engine::SceneObject>(object)) Engine::Destroy(so);
                else if (auto* c = Engine::ObjectCast<Engine::Component>(object)) Engine::Destroy(&c->GetSceneObject());
                else throw InvalidCastException(DestroySceneObjectMessage);
            } else {
                throw InvalidCastException(DestroySceneObjectMessage);
            }
        } else {
            throw InvalidCastException(DestroySceneObjectMessage);
        }
        return T{};
    }

    // True when the bit of the object's layer is set in the mask.
    static bool Contains(std::int32_t layerMask, const Engine::SceneObject& object);

    // Switches the target's own active flag; true when that changed
    // something. On: false if missing or already active in the hierarchy.
    // Off: only if it exists and is active in the hierarchy.
    static bool SetActiveSafe(Engine::SceneObject* target, bool value);

    // In-place Fisher-Yates shuffles with a fresh clock-seeded generator of
    // the standard library (not the engine's).
    template <class T, std::size_t N>
    static void Shuffle(std::array<T, N>& array) {
        ShuffleRange(array.data(), array.size());
    }
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        ShuffleRange(list.data(), list.size());
    }

    // Depth-first pre-order search from `node` itself for an object named
    // exactly `name`; null if none.
    static Engine::Transform* FindInChildren(Engine::Transform& node, std::string_view name);

    // Write the shadow caster's private outline fields through the reflection.
    static void SetPath(Engine::ShadowCaster2D& shadowCaster, const std::vector<Engine::Vector3>& path);
    static void SetPathHash(Engine::ShadowCaster2D& shadowCaster, std::int32_t hash);

private:
    template <class T>
    struct IsHandle : std::false_type {};
    template <class U>
    struct IsHandle<U*> : std::bool_constant<std::is_base_of_v<Engine::Object, U>> {
        using type = U;
    };
    template <class U>
    struct IsHandle<Engine::Ref<U>> : std::true_type {
        using type = U;
    };

    template <class U>
    static Engine::Object* AsObject(U* p) {
        return const_cast<std::remove_const_t<U>*>(p);
    }
    template <class U>
    static Engine::Object* AsObject(const Engine::Ref<U>& r) {
        return r.GetObject();
    }

    template <class T>
    static void ShuffleRange(T* data, std::size_t count) {
        std::mt19937 rng(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        for (std::size_t n = count; n >= 2; --n) {
            std::uniform_int_distribution<std::size_t> pick(0, n - 1);
            const std::size_t k = pick(rng);
            std::swap(data[k], data[n - 1]);
        }
    }

    static Engine::Transform* _findInChildren(Engine::Transform& node, std::string_view name);
    static void* PrivateField(Engine::ShadowCaster2D& shadowCaster, const char* field, const std::type_info& type);
};

}  // namespace Varrow
