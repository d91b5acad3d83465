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
        const auto id = ++_core->nextId;
        _core->entries.push_back({id, std::make_shared<Slot>(Slot{std::move(callback), true})});
        return Subscription(_core, id);
    }

    void Invoke(Args... args) const {
        auto core = _core;  // survives a subscriber that destroys the owner
        const auto snapshot = core->entries;
        for (const auto& e : snapshot)
            if (e.slot->alive) e.slot->fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }
    std::size_t SubscriberCount() const { return _core->entries.size(); }

private:
    struct Slot {
        std::function<void(Args...)> fn;
        bool alive;
    };
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Slot> slot;
    };
    struct Core : detail::NotificationCoreBase {
        std::vector<Entry> entries;
        std::uint64_t nextId = 0;
        void Remove(std::uint64_t id) override {
            std::erase_if(entries, [id](const Entry& e) {
                if (e.id != id) return false;
                e.slot->alive = false;
                return true;
            });
        }
    };
    std::shared_ptr<Core> _core;
};

}  // namespace Engine
