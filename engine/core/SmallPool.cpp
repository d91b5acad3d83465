#include "engine/core/SmallPool.h"

#include <algorithm>
#include <new>

#include "engine/core/HugePages.h"

namespace Engine {

namespace detail {

// New blocks are carved in a row from large chunks rather than asked of the
// heap one by one: a level of thousands of objects costs a few heap calls,
// and once the pool outgrows what the game's own scenes use (about 1 MiB),
// its chunks are huge pages (HugePages.h): a level of thousands of objects
// pays one page fault per 2 MiB instead of one per 4 KiB. Chunks are never
// given back; their blocks return to the free lists.
namespace {
constexpr std::size_t kHugeFrom = std::size_t(1) << 20;  // pool size from which chunks are huge pages
std::size_t g_total = 0;  // bytes of all chunks so far
}  // namespace

void* PoolCarveChunk(std::size_t bytes) {
    std::size_t size = std::clamp<std::size_t>(g_total, std::size_t(64) << 10, kHugePageSize);
    char* chunk;
    if (g_total >= kHugeFrom) {
        size = kHugePageSize;
        chunk = static_cast<char*>(AllocateHugePages(size));
    } else {
        chunk = static_cast<char*>(::operator new(size));
    }
    g_carveNext = chunk + bytes;
    g_carveEnd = chunk + size;
    g_total += size;
    return chunk;
}

void* PoolHeapAllocate(std::size_t size) { return ::operator new(size); }
void PoolHeapFree(void* block) noexcept { ::operator delete(block); }

}  // namespace detail

void PoolPrewarm(std::size_t largest, int blocks) {
    static bool done = false;
    if (detail::kPoolBypass || done) return;
    done = true;
    const std::size_t classes = std::min(detail::PoolClassOf(largest) + 1, detail::kPoolClasses);
    for (std::size_t c = 0; c < classes; ++c)
        for (int i = 0; i < blocks; ++i) {
            const std::size_t bytes = (c + 1) * detail::kPoolGrain;
            PoolFree(detail::PoolCarve(bytes), bytes);
        }
}

}  // namespace Engine
