#pragma once
// SpscQueue<T, N>: a fixed ring for one producer thread and one consumer
// thread, without locks or allocation. N must be a power of two; the queue
// holds at most N - 1 items. Push fails when full, Pop when empty.

#include <array>
#include <atomic>
#include <cstddef>

namespace Engine {

template <class T, std::size_t N>
class SpscQueue {
    static_assert(N >= 2 && (N & (N - 1)) == 0, "N must be a power of two");

public:
    bool Push(const T& item) {
        const std::size_t head = _head.load(std::memory_order_relaxed);
        const std::size_t next = (head + 1) & (N - 1);
        if (next == _tail.load(std::memory_order_acquire)) return false;
        _items[head] = item;
        _head.store(next, std::memory_order_release);
        return true;
    }
    bool Pop(T& item) {
        const std::size_t tail = _tail.load(std::memory_order_relaxed);
        if (tail == _head.load(std::memory_order_acquire)) return false;
        item = _items[tail];
        _tail.store((tail + 1) & (N - 1), std::memory_order_release);
        return true;
    }
    bool Empty() const { return _tail.load(std::memory_order_acquire) == _head.load(std::memory_order_acquire); }

private:
    std::array<T, N> _items{};
    alignas(64) std::atomic<std::size_t> _head{0};
    alignas(64) std::atomic<std::size_t> _tail{0};
};

}  // namespace Engine
