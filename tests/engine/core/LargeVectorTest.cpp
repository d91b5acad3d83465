#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/HugePages.h"
#include "engine/core/SmallPool.h"

using namespace Engine;

namespace {

struct EntrySized {  // the size of a physics world's entry, not a power of two
    std::int64_t a, b, c;
    int d, e, f, g;
};

}  // namespace

// Arrays of several element sizes grow side by side, through the shared
// blocks and past a huge page, so each one's freed blocks are taken by the
// others: every element must survive, and none may land in another's block.
TEST(LargeVector, ArraysGrowingSideBySideKeepTheirOwnElements) {
    LargeVector<std::int32_t> ints;
    LargeVector<EntrySized> wides;
    LargeVector<const void*> pointers;
    LargeVector<char> chars;
    constexpr int kCount = 60'000;  // wides reach 2.9 MB, above a huge page
    for (int i = 0; i < kCount; ++i) {
        ReserveOneMore(ints);
        ints.push_back(i);
        ReserveOneMore(wides);
        wides.push_back({i, -i, 2 * i, i, i + 1, i + 2, i + 3});
        ReserveOneMore(pointers);
        pointers.push_back(&ints + i);
        if (i % 3 == 0) {
            ReserveOneMore(chars);
            chars.push_back(char(i));
        }
        // A block overrun lands on the start of the block after it.
        ASSERT_TRUE(ints[0] == 0 && wides[0].g == 3 && pointers[0] == &ints && chars[0] == 0) << i;
        if (i == kCount / 2) {
            const LargeVector<EntrySized> copy = wides;  // a block of the copy's own size, freed again
            ASSERT_EQ(copy.size(), wides.size());
        }
    }
    // Filled up to their capacity, all at once: an overrun reaches a neighbour.
    while (ints.size() < ints.capacity()) ints.push_back(int(ints.size()));
    while (pointers.size() < pointers.capacity()) pointers.push_back(&ints + pointers.size());
    while (chars.size() < chars.capacity()) chars.push_back(char(3 * chars.size()));
    for (std::size_t i = 0; i < ints.size(); ++i) ASSERT_EQ(ints[i], int(i));
    for (std::size_t i = 0; i < pointers.size(); ++i) ASSERT_EQ(pointers[i], &ints + i);
    for (std::size_t i = 0; i < chars.size(); ++i) ASSERT_EQ(chars[i], char(3 * i));
    for (int i = 0; i < kCount; ++i) {
        const EntrySized& w = wides[std::size_t(i)];
        ASSERT_TRUE(w.a == i && w.b == -i && w.c == 2 * i && w.d == i && w.e == i + 1 && w.f == i + 2 && w.g == i + 3) << i;
    }
}

TEST(LargeVector, AFreedBlockServesTheNextArrayOfItsSize) {
    if (detail::kPoolBypass) GTEST_SKIP() << "under AddressSanitizer every block comes from the heap";
    const void* first;
    {
        LargeVector<std::int64_t> a;
        a.reserve(20'000);  // 160 KB: a 256 KiB block
        first = a.data();
    }
    LargeVector<std::int32_t> b;
    b.reserve(50'000);  // 200 KB: a block of the same size
    EXPECT_EQ(b.data(), first);
}
