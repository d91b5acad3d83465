#pragma once
// PoolableObject<T>: the base of a component that sleeps in an ObjectPool<T>
// and is woken from it (T names the class itself: class X : PoolableObject<X>).
//
//   WakeUp: IsAwakened = true; activate the object (unless ManualActivation);
//           fire OnWakeUp.
//   Sleep:  IsAwakened = false; fire OnSleep while still active; deactivate
//           the object (unless ManualActivation).
// The flag changes first, so a subclass that returns itself to its pool
// when disabled while awake is not pushed again by Sleep's deactivation.
//
// PoolableObject<> (T left out): the concrete base that pooled game
// components derive from, itself a PoolableObject<PoolableObject<>>; content
// files name it "PoolableObject". C++ cannot give a class and a class
// template one name, so the default argument stands for the plain class.

#include <memory>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Varrow {

template <class T>
class ObjectPool;

template <class T = void>
class PoolableObject : public Engine::Component {
public:
    Engine::Event<> OnWakeUp;
    Engine::Event<> OnSleep;
    // When set, the pool never changes the object's active state.
    bool ManualActivation = false;

    bool IsAwakened() const { return _isAwakened; }
    // The pool that created this object; null for one no pool made, or
    // once its pool is gone.
    ObjectPool<T>* Pool() const {
        const auto pool = _pool.lock();
        return pool ? *pool : nullptr;
    }

    virtual void WakeUp() {
        _isAwakened = true;
        if (!ManualActivation) GetSceneObject().SetActive(true);
        OnWakeUp.Invoke();
    }
    virtual void Sleep() {
        _isAwakened = false;
        OnSleep.Invoke();
        if (!ManualActivation) GetSceneObject().SetActive(false);
    }
    virtual void ReturnToPool();

    template <class B>
    static void Describe(B& t) {
        t.Field("OnWakeUp", &PoolableObject::OnWakeUp);
        t.Field("OnSleep", &PoolableObject::OnSleep);
        t.Field("ManualActivation", &PoolableObject::ManualActivation);
        t.Method("ReturnToPool", &PoolableObject::ReturnToPoolFromEvent);
    }

protected:
    PoolableObject() = default;

private:
    friend class ObjectPool<T>;
    void ReturnToPoolFromEvent() { ReturnToPool(); }
    void SetPool(std::weak_ptr<ObjectPool<T>*> pool) { _pool = std::move(pool); }

    bool _isAwakened = false;
    std::weak_ptr<ObjectPool<T>*> _pool;
};

template <>
class PoolableObject<void> : public PoolableObject<PoolableObject<void>> {};

}  // namespace Varrow

template <>
struct Engine::ContentName<Varrow::PoolableObject<>> {
    static constexpr const char* value = "PoolableObject";
};

#include "framework/pools/ObjectPool.h"

namespace Varrow {
template <class T>
void PoolableObject<T>::ReturnToPool() {
    static_assert(std::is_base_of_v<PoolableObject<T>, T>, "a pooled class names itself: class X : PoolableObject<X>");
    ObjectPool<T>* pool = Pool();
    if (!pool) {
        // Calling code only returns pooled objects; one that no pool made has
        // nowhere to go and stays as it is.
        Engine::Log::Error("'{}' was not made by a pool and cannot return to one", GetSceneObject().Name());
        return;
    }
    pool->Push(static_cast<T&>(*this));
}
}  // namespace Varrow
