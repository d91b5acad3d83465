#pragma once
// ListenerList<Args...>: the listeners of an Event and the subscribers of a
// Notification, called in the order they were added.
//
// Adding or removing during a dispatch is safe: the dispatch walks a snapshot,
// a listener removed during it is not called after its removal (its slot is
// marked dead), and one added during it is first called by the next dispatch.
// The snapshot is the shared list itself, copied on write: a change made
// while a dispatch holds it copies it first, so a dispatch allocates nothing.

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
        Writable().push_back({id, std::make_shared<Slot>(Slot{std::move(fn), true})});
        return id;
    }
    void Remove(Id id) {
        if (!_entries) return;
        std::erase_if(Writable(), [id](const Entry& e) {
            if (e.id != id) return false;
            e.slot->alive = false;
            return true;
        });
    }
    void Clear() {
        if (!_entries) return;
        for (auto& e : *_entries) e.slot->alive = false;
        _entries.reset();
    }
    std::size_t Count() const { return _entries ? _entries->size() : 0; }

    void Invoke(Args... args) const {
        if (const auto snapshot = _entries)
            for (const auto& e : *snapshot)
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
    // Made on first use, copied when shared (with a running dispatch or a copy of this list).
    std::vector<Entry>& Writable() {
        if (!_entries) _entries = std::make_shared<std::vector<Entry>>();
        else if (_entries.use_count() > 1) _entries = std::make_shared<std::vector<Entry>>(*_entries);
        return *_entries;
    }
    std::shared_ptr<std::vector<Entry>> _entries;
    Id _nextId = 0;
};

}  // namespace Engine
