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
    for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(ints[std::size_t(i)], i);
        const EntrySized& w = wides[std::size_t(i)];
        ASSERT_TRUE(w.a == i && w.b == -i && w.c == 2 * i && w.d == i && w.e == i + 1 && w.f == i + 2 && w.g == i + 3) << i;
        ASSERT_EQ(pointers[std::size_t(i)], &ints + i);
        if (i % 3 == 0) {
            ASSERT_EQ(chars[std::size_t(i / 3)], char(i));
        }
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
