#pragma once
// SmallPool: free lists of small blocks by size class, for small objects made
// and dropped during play (routine frames and their state, tween state) and
// for every engine Object. A freed block goes back to its list and is handed
// out again, so once warm such code allocates nothing; new blocks are carved
// from large chunks. Blocks above the largest class go to the heap as usual,
// and so does every block under AddressSanitizer.
// Main thread only (the frame loop's objects).

#include <cstddef>
#include <new>
#include <vector>

namespace Engine {

void* PoolAllocate(std::size_t size);
void PoolFree(void* block, std::size_t size) noexcept;
// Puts `blocks` fresh blocks on the list of every class up to `largest`
// bytes, once per process (later calls do nothing), so that the first
// routines and tweens of play find their blocks waiting.
void PoolPrewarm(std::size_t largest, int blocks);

// An allocator over the pool, for std::allocate_shared and containers.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { PoolFree(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const { return true; }
};

// A vector whose storage is a pool block: a short list held by each of many
// objects (a level's obstacles) costs no heap call to make or to free.
template <class T>
using PoolVector = std::vector<T, PoolAllocator<T>>;

}  // namespace Engine
