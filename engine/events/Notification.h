#pragma once
// Notification<Args...>: a multicast callback, the change notification of a
// data asset's property. Subscribe returns a Subscription; keep it in a
// ScopedSubscription member to unsubscribe when the subscriber is destroyed.
//
// Dispatch order: subscribers are called in the order they subscribed.
// Subscribing or unsubscribing during a dispatch is safe: a callback removed
// during the dispatch is not called after its removal; one added during the
// dispatch is first called by the next dispatch.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/events/ListenerList.h"

namespace Engine {

namespace detail {
struct NotificationCoreBase {
    virtual ~NotificationCoreBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

// A handle to one subscription; Unsubscribe is safe after the notification died.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::NotificationCoreBase> core, std::uint64_t id) : _core(std::move(core)), _id(id) {}
    void Unsubscribe() {
        if (auto core = _core.lock()) core->Remove(_id);
        _core.reset();
    }
    bool Active() const { return !_core.expired(); }

private:
    std::weak_ptr<detail::NotificationCoreBase> _core;
    std::uint64_t _id = 0;
};

// Move-only; unsubscribes in its destructor.
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(Subscription s) : _s(std::move(s)) {}
    ScopedSubscription(ScopedSubscription&& o) noexcept : _s(std::exchange(o._s, {})) {}
    ScopedSubscription& operator=(ScopedSubscription&& o) noexcept {
        if (this != &o) {
            _s.Unsubscribe();
            _s = std::exchange(o._s, {});
        }
        return *this;
    }
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ~ScopedSubscription() { _s.Unsubscribe(); }
    void Reset() { _s.Unsubscribe(); }
    bool Active() const { return _s.Active(); }

private:
    Subscription _s;
};

template <class... Args>
class Notification {
public:
    Notification() : _core(std::make_shared<Core>()) {}
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    Subscription Subscribe(std::function<void(Args...)> callback) {
        return Subscription(_core, _core->listeners.Add(std::move(callback)));
    }

    void Invoke(Args... args) const {
        auto core = _core;  // survives a subscriber that destroys the owner
        core->listeners.Invoke(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }
    std::size_t SubscriberCount() const { return _core->listeners.Count(); }

private:
    struct Core : detail::NotificationCoreBase {
        ListenerList<Args...> listeners;
        void Remove(std::uint64_t id) override { listeners.Remove(id); }
    };
    std::shared_ptr<Core> _core;
};

// The setter of a property with a change notification: stores a different
// value, then notifies (with the old and the new value, the new value alone,
// or nothing, as the notification takes). Returns whether the value changed.
template <class V, class W>
bool SetAndNotify(V& field, W&& value, const Notification<V, V>& changed) {
    if (field == value) return false;
    const V old = field;
    field = std::forward<W>(value);
    changed(old, field);
    return true;
}
template <class V, class W>
bool SetAndNotify(V& field, W&& value, const Notification<V>& changed) {
    if (field == value) return false;
    field = std::forward<W>(value);
    changed(field);
    return true;
}
template <class V, class W>
bool SetAndNotify(V& field, W&& value, const Notification<>& changed) {
    if (field == value) return false;
    field = std::forward<W>(value);
    changed();
    return true;
}

}  // namespace Engine
