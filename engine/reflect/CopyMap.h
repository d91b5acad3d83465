#pragma once
// CopyMap: the originals of a copied tree (objects and components) to their
// copies. Sized once for the whole copy: one array, open addressing with
// linear probing, no allocation per entry and no rehash while copying.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class CopyMap {
public:
    // Room for `count` entries (more still fit: the table grows).
    void Reserve(std::size_t count) {
        std::size_t capacity = 16;
        while (capacity < 2 * count) capacity *= 2;
        if (capacity > _slots.size()) Rehash(capacity);
    }

    // Sets the copy of `original` (a later call for the same original wins).
    void Set(const Object* original, Object* copy) {
        if (!original) return;
        if (2 * (_size + 1) > _slots.size()) Rehash(_slots.empty() ? 16 : 2 * _slots.size());
        Slot& s = _slots[Index(original)];
        if (!s.original) {
            s.original = original;
            ++_size;
        }
        s.copy = copy;
    }

    // The copy of `original`, or null when it was not copied.
    Object* Find(const Object* original) const {
        if (_slots.empty() || !original) return nullptr;
        return _slots[Index(original)].copy;
    }

    std::size_t Size() const { return _size; }

private:
    struct Slot {
        const Object* original = nullptr;
        Object* copy = nullptr;
    };

    // The slot of `original`, or the empty one where it would go.
    std::size_t Index(const Object* original) const {
        const std::size_t mask = _slots.size() - 1;
        // Objects are at least 16 bytes apart: drop the low bits, then mix.
        std::size_t i = std::size_t((std::uint64_t(reinterpret_cast<std::uintptr_t>(original)) >> 4) *
                                    0x9E3779B97F4A7C15ull >> 32) & mask;
        while (_slots[i].original && _slots[i].original != original) i = (i + 1) & mask;
        return i;
    }

    void Rehash(std::size_t capacity) {
        std::vector<Slot> old(capacity);
        old.swap(_slots);
        _size = 0;
        for (const Slot& s : old)
            if (s.original) Set(s.original, s.copy);
    }

    std::vector<Slot> _slots;
    std::size_t _size = 0;
};

}  // namespace Engine
