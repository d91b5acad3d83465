#pragma once
// Large blocks on huge pages where the system offers them (Linux's
// transparent huge pages, asked for with madvise): one page fault per 2 MiB
// instead of one per 4 KiB. Touching fresh memory is most of what building a
// large level costs, and a huge page is cleared in one go, several times
// faster per byte than small pages faulted one by one.
//
// LargeAllocator serves the arrays that grow with a level (the runtime's
// component list, a scene's objects, the physics world's colliders): its
// blocks of 64 KiB to 2 MiB are carved from shared huge pages, by powers of
// two, and a freed block is kept for the next array that grows into its
// size, so the arrays of a level of thousands of objects share a few huge
// pages. Main thread only, as the engine's other pools.

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

inline constexpr std::size_t kHugePageSize = std::size_t(2) << 20;
// Smaller blocks come from the heap as usual: a scene of the game's own
// size never reaches this, so it touches no huge page.
inline constexpr std::size_t kLargeBlockFrom = std::size_t(64) << 10;

// A block of `bytes` rounded up to whole huge pages, aligned to one; throws
// std::bad_alloc when there is no memory. Freed with FreeHugePages.
void* AllocateHugePages(std::size_t bytes);
void FreeHugePages(void* block) noexcept;

// A block of `bytes` (kLargeBlockFrom or more) from the shared huge pages,
// and its return; `bytes` must be the same in both.
void* AllocateLarge(std::size_t bytes);
void FreeLarge(void* block, std::size_t bytes) noexcept;
// The bytes AllocateLarge gives for `bytes`: the next power of two up to a
// huge page, whole huge pages above.
std::size_t LargeBlockSize(std::size_t bytes);

template <class T>
struct LargeAllocator {
    using value_type = T;
    LargeAllocator() = default;
    template <class U>
    LargeAllocator(const LargeAllocator<U>&) {}
    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes >= kLargeBlockFrom) return static_cast<T*>(AllocateLarge(bytes));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) >= kLargeBlockFrom) FreeLarge(p, n * sizeof(T));
        else std::allocator<T>().deallocate(p, n);
    }
    template <class U>
    bool operator==(const LargeAllocator<U>&) const { return true; }
};

template <class T>
using LargeVector = std::vector<T, LargeAllocator<T>>;

// Makes room for one more element: the capacity doubles, and once large it
// fills the whole block the allocator hands out for it. The test is inline
// (a level's build calls this several times per object), the growth is not.
template <class T>
[[gnu::noinline]] void GrowOneMore(LargeVector<T>& v) {
    std::size_t capacity = v.capacity() < 8 ? 16 : 2 * v.capacity();
    if (const std::size_t bytes = capacity * sizeof(T); bytes >= kLargeBlockFrom)
        capacity = LargeBlockSize(bytes) / sizeof(T);
    v.reserve(capacity);
}
template <class T>
inline void ReserveOneMore(LargeVector<T>& v) {
    if (v.size() == v.capacity()) [[unlikely]]
        GrowOneMore(v);
}

}  // namespace Engine
