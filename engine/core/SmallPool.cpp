#include "engine/core/SmallPool.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

namespace Engine {

namespace {
// Under AddressSanitizer every block comes from the heap and goes straight
// back, so a use after free stays visible to it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kBypass = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kBypass = true;
#else
constexpr bool kBypass = false;
#endif
#else
constexpr bool kBypass = false;
#endif

// Classes of 16 bytes up to 2 KiB: a Ref's cell (16 bytes) and the engine's
// objects waste at most 15 bytes each, which a level of many objects touches
// (and pays page faults for) once per object.
constexpr std::size_t kGrain = 16, kClasses = 128;

struct FreeBlock {
    FreeBlock* next;
};
std::array<FreeBlock*, kClasses>& Lists() {
    static std::array<FreeBlock*, kClasses> lists{};
    return lists;
}
std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

// New blocks are carved in a row from large chunks rather than asked of the
// heap one by one: a level of thousands of objects costs a few heap calls,
// and once the pool is large its chunks are huge pages (one page fault per
// 2 MiB instead of one per 4 KiB). Chunks are never given back; their
// blocks return to the free lists.
constexpr std::size_t kHugePage = std::size_t(2) << 20;
[[maybe_unused]] constexpr std::size_t kHugeFrom = std::size_t(4) << 20;  // pool size from which chunks are huge pages
struct Arena {
    char* next = nullptr;
    char* end = nullptr;
    std::size_t total = 0;  // bytes of all chunks so far
};
Arena& TheArena() {
    static Arena arena;
    return arena;
}
void* Carve(std::size_t bytes) {
    Arena& a = TheArena();
    if (std::size_t(a.end - a.next) < bytes) {
        std::size_t size = std::clamp<std::size_t>(a.total, std::size_t(64) << 10, kHugePage);
        char* chunk = nullptr;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
        if (a.total >= kHugeFrom) {
            size = kHugePage;
            chunk = static_cast<char*>(std::aligned_alloc(kHugePage, kHugePage));
            if (chunk) madvise(chunk, kHugePage, MADV_HUGEPAGE);
        }
#endif
        if (!chunk) chunk = static_cast<char*>(::operator new(size));
        a.next = chunk;
        a.end = chunk + size;
        a.total += size;
    }
    void* block = a.next;
    a.next += bytes;
    return block;
}
}  // namespace

void* PoolAllocate(std::size_t size) {
    if (size == 0) size = 1;
    const std::size_t c = ClassOf(size);
    if (kBypass || c >= kClasses) return ::operator new(size);
    FreeBlock*& head = Lists()[c];
    if (FreeBlock* b = head) {
        head = b->next;
        return b;
    }
    return Carve((c + 1) * kGrain);
}

void PoolPrewarm(std::size_t largest, int blocks) {
    static bool done = false;
    if (kBypass || done) return;
    done = true;
    const std::size_t classes = std::min(ClassOf(largest) + 1, kClasses);
    for (std::size_t c = 0; c < classes; ++c)
        for (int i = 0; i < blocks; ++i) {
            auto* b = static_cast<FreeBlock*>(Carve((c + 1) * kGrain));
            b->next = Lists()[c];
            Lists()[c] = b;
        }
}

void PoolFree(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == 0) size = 1;
    const std::size_t c = ClassOf(size);
    if (kBypass || c >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = Lists()[c];
    Lists()[c] = b;
}

}  // namespace Engine
