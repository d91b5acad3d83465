#include "engine/core/HugePages.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "engine/core/SmallPool.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

namespace Engine {

namespace {
std::size_t WholeHugePages(std::size_t bytes) { return (bytes + kHugePageSize - 1) / kHugePageSize * kHugePageSize; }
}  // namespace

void* AllocateHugePages(std::size_t bytes) {
    const std::size_t size = WholeHugePages(bytes);
    void* block = std::aligned_alloc(kHugePageSize, size);
    if (!block) throw std::bad_alloc();
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    madvise(block, size, MADV_HUGEPAGE);  // a hint: without huge pages the block is plain memory
#endif
    return block;
}

void FreeHugePages(void* block) noexcept { std::free(block); }

// Blocks of a power of two from kLargeBlockFrom to a huge page are carved
// from huge pages at offsets aligned to their size, so the gaps alignment
// leaves are themselves such blocks: they go to the free lists at once, as
// does the tail of a huge page too short for the next block.
namespace {
constexpr int kLargeClasses = std::countr_zero(kHugePageSize) - std::countr_zero(kLargeBlockFrom) + 1;
struct FreeLargeBlock {
    FreeLargeBlock* next;
};
FreeLargeBlock* g_largeFree[kLargeClasses] = {};
std::uintptr_t g_largeNext = 0, g_largeEnd = 0;  // the unused rest of the current huge page

int LargeClassOf(std::size_t size) { return std::countr_zero(size) - std::countr_zero(kLargeBlockFrom); }

void PushLarge(std::uintptr_t block, std::size_t size) {
    auto* b = reinterpret_cast<FreeLargeBlock*>(block);
    b->next = g_largeFree[LargeClassOf(size)];
    g_largeFree[LargeClassOf(size)] = b;
}

// Splits [begin, end) into blocks each aligned to its size. Both ends are
// multiples of kLargeBlockFrom and `end` is aligned to a larger power of two
// than any block between (a block's offset or the huge page's end), so each
// block is as large as its offset's alignment allows.
void PushRange(std::uintptr_t begin, std::uintptr_t end) {
    while (begin < end) {
        const std::size_t size = std::size_t(1) << std::countr_zero(begin | kHugePageSize);
        PushLarge(begin, size);
        begin += size;
    }
}
}  // namespace

std::size_t LargeBlockSize(std::size_t bytes) {
    return bytes > kHugePageSize ? WholeHugePages(bytes) : std::bit_ceil(std::max(bytes, kLargeBlockFrom));
}

void* AllocateLarge(std::size_t bytes) {
    if (detail::kPoolBypass) return ::operator new(bytes);  // AddressSanitizer sees every block
    const std::size_t size = LargeBlockSize(bytes);
    if (size > kHugePageSize) return AllocateHugePages(size);
    FreeLargeBlock*& list = g_largeFree[LargeClassOf(size)];
    if (FreeLargeBlock* b = list) {
        list = b->next;
        return b;
    }
    std::uintptr_t at = (g_largeNext + size - 1) / size * size;
    if (g_largeNext == 0 || at + size > g_largeEnd) {
        PushRange(g_largeNext, g_largeEnd);
        g_largeNext = reinterpret_cast<std::uintptr_t>(AllocateHugePages(kHugePageSize));
        g_largeEnd = g_largeNext + kHugePageSize;
        at = g_largeNext;
    }
    PushRange(g_largeNext, at);
    g_largeNext = at + size;
    return reinterpret_cast<void*>(at);
}

void FreeLarge(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (detail::kPoolBypass) return ::operator delete(block);
    const std::size_t size = LargeBlockSize(bytes);
    if (size > kHugePageSize) return FreeHugePages(block);
    PushLarge(reinterpret_cast<std::uintptr_t>(block), size);
}

}  // namespace Engine
