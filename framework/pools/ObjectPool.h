#pragma once
// ObjectPool<T>: an unbounded last-in-first-out pool of copies of one
// template component's scene object.
//
// - The constructor makes `preallocate` copies under `parent` and pushes
//   each (so each sleeps at once and fires OnSleep).
// - Pop hands out the most recently pushed object, woken; an empty pool
//   makes a new copy and wakes it without going through the stack.
// - Push puts an object to sleep and stacks it. Nothing checks where it came
//   from: push each handed-out object once.
// - Clear destroys the stacked objects (at the end of the frame); objects
//   handed out are not affected, and the pool stays usable.
// An object destroyed while stacked is skipped by Pop.
//
// A new copy is named after the template's scene object, knows this pool
// through Pool(), and is neither woken nor put to sleep by its creation.

#include <memory>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/ExtensionMethods.h"

namespace Varrow {

template <class T>
class ObjectPool {
public:
    ObjectPool(T& templateComponent, Engine::Transform* parent, int preallocate)
        : _template(templateComponent), _parent(parent ? &parent->GetSceneObject() : nullptr) {
        if (preallocate > 0) _pool.reserve(std::size_t(preallocate));
        for (int i = 0; i < preallocate; ++i) Push(Instantiate());
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    T& Pop() {
        while (!_pool.empty()) {
            Engine::Ref<T> top = std::move(_pool.back());
            _pool.pop_back();
            if (top) {
                top->WakeUp();
                return *top;
            }
        }
        T& made = Instantiate();
        made.WakeUp();
        return made;
    }

    void Push(T& object) {
        object.Sleep();
        _pool.emplace_back(object);
    }

    void Clear() {
        while (!_pool.empty()) {
            Engine::Ref<T> top = std::move(_pool.back());
            _pool.pop_back();
            ExtensionMethods::DestroySceneObject(top);
        }
    }

    // Objects on the stack (destroyed ones included until Pop meets them).
    std::size_t Count() const { return _pool.size(); }
    T* Template() const { return _template.Get(); }
    Engine::SceneObject* Parent() const { return _parent.Get(); }

private:
    T& Instantiate() {
        Engine::Transform* parent = _parent ? &_parent->GetTransform() : nullptr;
        T& copy = Engine::Instantiate(*_template, parent);
        copy.GetSceneObject().SetName(_template->GetSceneObject().Name());
        copy.SetPool(_self);
        return copy;
    }

    std::vector<Engine::Ref<T>> _pool;
    // What the objects it made hold on to: it tells them when the pool is gone.
    std::shared_ptr<ObjectPool*> _self = std::make_shared<ObjectPool*>(this);
    Engine::Ref<T> _template;
    Engine::Ref<Engine::SceneObject> _parent;
};

}  // namespace Varrow
