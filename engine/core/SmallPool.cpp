#include "engine/core/SmallPool.h"

#include <algorithm>
#include <array>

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

constexpr std::size_t kGrain = 32, kClasses = 64;  // classes of 32 bytes up to 2 KiB

struct FreeBlock {
    FreeBlock* next;
};
std::array<FreeBlock*, kClasses>& Lists() {
    static std::array<FreeBlock*, kClasses> lists{};
    return lists;
}
std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }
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
    return ::operator new((c + 1) * kGrain);
}

void PoolPrewarm(std::size_t largest, int blocks) {
    static bool done = false;
    if (kBypass || done) return;
    done = true;
    const std::size_t classes = std::min(ClassOf(largest) + 1, kClasses);
    for (std::size_t c = 0; c < classes; ++c)
        for (int i = 0; i < blocks; ++i) {
            auto* b = static_cast<FreeBlock*>(::operator new((c + 1) * kGrain));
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
