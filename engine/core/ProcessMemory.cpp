#include "engine/core/ProcessMemory.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Sanitizers.h"

#if defined(__GLIBC__) && defined(__linux__) && !defined(__EMSCRIPTEN__) && !STACKSLICE_ADDRESS_SANITIZER
#define STACKSLICE_TUNE_HEAP 1
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace Engine::ProcessMemory {

#ifdef STACKSLICE_TUNE_HEAP
namespace {

constexpr std::uintptr_t kPage = 4096;
constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
// Enough for the first scene and a level; what is not touched costs nothing.
constexpr std::uintptr_t kHugeHeap = 2 * kHugePage;

std::atomic<bool> g_prepared{false};  // PrepareMainHeap ran (workers read it)

// Grows the heap by kHugeHeap in 2 MiB pages. The allocator grows the heap
// from where it ends; the end is first moved (the allocator allows for
// that) to one page before a 2 MiB boundary, so that its bookkeeping lands
// in that page and the block's 2 MiB stretches stay untouched until the
// system is asked for large pages there. The block is freed at once and
// stays in the heap (see PrepareMainHeap's trim threshold).
void ReserveHugeHeap() {
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (end == std::uintptr_t(-1)) return;
    const std::uintptr_t first = (end + kPage + kHugePage - 1) & ~(kHugePage - 1);
    if (sbrk(std::intptr_t(first - kPage - end)) == reinterpret_cast<void*>(-1)) return;
    // volatile: the compiler may otherwise drop a block that is freed unused.
    void* volatile block = std::malloc(kHugeHeap + kPage);
    if (!block) return;
    const auto start = reinterpret_cast<std::uintptr_t>(static_cast<void*>(block));
    if (start < first && start + kHugeHeap + kPage >= first + kHugeHeap)
        madvise(reinterpret_cast<void*>(first), kHugeHeap, MADV_HUGEPAGE);
    std::free(block);
}

}  // namespace

void PrepareMainHeap() {
    // Blocks up to 16 MiB (textures, decoded sounds, a large level's arrays)
    // come from the heap and are reused once freed, not mapped afresh.
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    // Freed memory stays in the heap (up to 64 MiB at its top) for reuse.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    ReserveHugeHeap();
    g_prepared.store(true, std::memory_order_release);
}

void PrepareWorkerHeap() {
    // A thread's heap grows by what each request needs, one system call per
    // page or so; one chunk of 1 MiB now, kept once freed, covers start-up.
    // (Without the main heap's settings the chunk would be a mapping of its
    // own, unmapped when freed: nothing gained.)
    if (!g_prepared.load(std::memory_order_acquire)) return;
    void* volatile block = std::malloc(std::size_t(1) << 20);
    std::free(block);
}
#else
void PrepareMainHeap() {}
void PrepareWorkerHeap() {}
#endif

}  // namespace Engine::ProcessMemory
