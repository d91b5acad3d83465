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

#include "engine/core/Sanitizers.h"

namespace Engine {

namespace detail {
// Under AddressSanitizer every block comes from the heap and goes straight
// back, so a use after free stays visible to it.
inline constexpr bool kPoolBypass = STACKSLICE_ADDRESS_SANITIZER;
// Classes of 16 bytes up to 2 KiB: a Ref's cell (16 bytes) and the engine's
// objects waste at most 15 bytes each, which a level of many objects touches
// (and pays page faults for) once per object.
inline constexpr std::size_t kPoolGrain = 16, kPoolClasses = 128;
struct FreeBlock {
    FreeBlock* next;
};
inline FreeBlock* g_poolLists[kPoolClasses] = {};
// New blocks are carved in a row from the current chunk.
inline char* g_carveNext = nullptr;
inline char* g_carveEnd = nullptr;
inline std::size_t PoolClassOf(std::size_t size) { return (size + kPoolGrain - 1) / kPoolGrain - 1; }
void* PoolCarveChunk(std::size_t bytes);  // a new chunk, then the block
void* PoolHeapAllocate(std::size_t size);
void PoolHeapFree(void* block) noexcept;
inline void* PoolCarve(std::size_t bytes) {
    if (std::size_t(g_carveEnd - g_carveNext) < bytes) return PoolCarveChunk(bytes);
    void* block = g_carveNext;
    g_carveNext += bytes;
    return block;
}
}  // namespace detail

// The common cases (a freed block of the class, or the next bytes of the
// current chunk) are inline: a level build makes several blocks per object.
inline void* PoolAllocate(std::size_t size) {
    if (size == 0) size = 1;
    const std::size_t c = detail::PoolClassOf(size);
    if (detail::kPoolBypass || c >= detail::kPoolClasses) return detail::PoolHeapAllocate(size);
    if (detail::FreeBlock* b = detail::g_poolLists[c]) {
        detail::g_poolLists[c] = b->next;
        return b;
    }
    return detail::PoolCarve((c + 1) * detail::kPoolGrain);
}
inline void PoolFree(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == 0) size = 1;
    const std::size_t c = detail::PoolClassOf(size);
    if (detail::kPoolBypass || c >= detail::kPoolClasses) return detail::PoolHeapFree(block);
    auto* b = static_cast<detail::FreeBlock*>(block);
    b->next = detail::g_poolLists[c];
    detail::g_poolLists[c] = b;
}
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
