#pragma once
// SpscQueue<T, N>: a fixed ring for one producer thread and one consumer
// thread, without locks or allocation. N must be a power of two; the queue
// holds at most N - 1 items. Push fails when full, Pop when empty.
//
// The slots are raw storage, written before they are read: nothing is
// written up front (the mixer's command ring is 160 KiB, which a start would
// otherwise fill and fault in page by page). T is trivially copyable.

#include <atomic>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace Engine {

template <class T, std::size_t N>
class SpscQueue {
    static_assert(N >= 2 && (N & (N - 1)) == 0, "N must be a power of two");
    static_assert(std::is_trivially_copyable_v<T>, "the slots are copied as bytes");

public:
    bool Push(const T& item) {
        const std::size_t head = _head.load(std::memory_order_relaxed);
        const std::size_t next = (head + 1) & (N - 1);
        if (next == _tail.load(std::memory_order_acquire)) return false;
        std::memcpy(_items + head * sizeof(T), &item, sizeof(T));
        _head.store(next, std::memory_order_release);
        return true;
    }
    bool Pop(T& item) {
        const std::size_t tail = _tail.load(std::memory_order_relaxed);
        if (tail == _head.load(std::memory_order_acquire)) return false;
        std::memcpy(&item, _items + tail * sizeof(T), sizeof(T));
        _tail.store((tail + 1) & (N - 1), std::memory_order_release);
        return true;
    }
    bool Empty() const { return _tail.load(std::memory_order_acquire) == _head.load(std::memory_order_acquire); }

private:
    alignas(T) unsigned char _items[N * sizeof(T)];
    alignas(64) std::atomic<std::size_t> _head{0};
    alignas(64) std::atomic<std::size_t> _tail{0};
};

}  // namespace Engine
