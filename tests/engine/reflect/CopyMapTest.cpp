#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/reflect/CopyMap.h"

namespace {

using Engine::CopyMap;
using Engine::Object;

// Originals next to each other in memory, more of them than reserved (so
// the table grows while filled), some set twice: every original finds its
// latest copy and nothing else is found.
TEST(CopyMap, FindsTheLatestCopyOfEveryOriginalThroughGrowth) {
    struct Case {
        std::size_t reserved;
        std::size_t count;
    };
    for (const Case c : {Case{0, 5}, Case{8, 8}, Case{10, 1000}, Case{3000, 3000}}) {
        SCOPED_TRACE(testing::Message() << c.reserved << " reserved, " << c.count << " set");
        std::vector<std::unique_ptr<Object>> originals, copies, strangers;
        for (std::size_t i = 0; i < c.count; ++i) {
            originals.push_back(std::make_unique<Object>());
            copies.push_back(std::make_unique<Object>());
            strangers.push_back(std::make_unique<Object>());
        }
        CopyMap map;
        map.Reserve(c.reserved);
        for (std::size_t i = 0; i < c.count; ++i) map.Set(originals[i].get(), strangers[i].get());
        for (std::size_t i = 0; i < c.count; i += 2) map.Set(originals[i].get(), copies[i].get());
        EXPECT_EQ(map.Size(), c.count);
        for (std::size_t i = 0; i < c.count; ++i) {
            EXPECT_EQ(map.Find(originals[i].get()), i % 2 == 0 ? copies[i].get() : strangers[i].get());
            EXPECT_EQ(map.Find(copies[i].get()), nullptr);
        }
        EXPECT_EQ(map.Find(nullptr), nullptr);
    }
}

}  // namespace
