#pragma once
// ListenerList<Args...>: the listeners of an Event and the subscribers of a
// Notification, called in the order they were added.
//
// Adding or removing during a dispatch is safe: the dispatch walks a snapshot,
// a listener removed during it is not called after its removal (its slot is
// marked dead), and one added during it is first called by the next dispatch.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

template <class... Args>
class ListenerList {
public:
    using Id = std::uint64_t;

    Id Add(std::function<void(Args...)> fn) {
        const Id id = ++_nextId;
        _entries.push_back({id, std::make_shared<Slot>(Slot{std::move(fn), true})});
        return id;
    }
    void Remove(Id id) {
        std::erase_if(_entries, [id](const Entry& e) {
            if (e.id != id) return false;
            e.slot->alive = false;
            return true;
        });
    }
    void Clear() {
        for (auto& e : _entries) e.slot->alive = false;
        _entries.clear();
    }
    std::size_t Count() const { return _entries.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = _entries;
        for (const auto& e : snapshot)
            if (e.slot->alive) e.slot->fn(args...);
    }

private:
    struct Slot {
        std::function<void(Args...)> fn;
        bool alive;
    };
    struct Entry {
        Id id;
        std::shared_ptr<Slot> slot;
    };
    std::vector<Entry> _entries;
    Id _nextId = 0;
};

}  // namespace Engine
