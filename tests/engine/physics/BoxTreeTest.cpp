/*
 * Compares the box tree's range queries and its walk over overlapping pairs with a brute-force
 * test of every box. Layouts makes the box sets, from empty to 300 items, in arrangements that are
 * regular, random or degenerate. For each one the test fills and builds a tree, compares the
 * results, removes some items and compares again without rebuilding. The tree holds only integer
 * tags, here indices into the box array, so the same array is passed to every call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/BoxTree.h"

namespace {

using Engine::Bounds;
using Engine::BoxTree;
using Engine::Vector3;

// Takes half extents, so a zero half gives a box that is a single point.
Bounds Box(Vector3 centre, Vector3 half) { return {centre - half, centre + half}; }

struct Layout {
    std::string name;
    BoxTree::Boxes boxes;
};

// Item counts around the leaf size and well above it; in order (as a track is
// built), reversed, scattered, piled on one centre, and with NaN among them.
std::vector<Layout> Layouts() {
    std::vector<Layout> out;
    // A fixed seed, so the scattered boxes repeat from run to run with the same library.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-50, 50), half(0.1f, 6);
    for (int n : {0, 1, 7, 8, 9, 300}) {
        Layout track{"track " + std::to_string(n), {}};
        // Neighbours sit on opposite sides with a gap of 2 in x, and boxes on the same side are 6
        // apart in z but only 4 long, so no two meet: the right answer is no pairs.
        for (int i = 0; i < n; ++i) track.boxes.push_back(Box({i % 2 ? 2.0f : -2.0f, 2, 3.0f * float(i)}, {1, 2, 2}));
        Layout reversed{"reversed " + std::to_string(n), track.boxes};
        std::reverse(reversed.boxes.begin(), reversed.boxes.end());
        Layout scattered{"scattered " + std::to_string(n), {}};
        for (int i = 0; i < n; ++i) scattered.boxes.push_back(Box({pos(rng), pos(rng), pos(rng)}, {half(rng), half(rng), half(rng)}));
        out.push_back(std::move(track));
        out.push_back(std::move(reversed));
        out.push_back(std::move(scattered));
    }
    // Along a track with lengths that vary (each meets a few beyond its
    // neighbours), and with one box as long as the track.
    Layout varied{"track of varied lengths", {}};
    // Half lengths cycle from 0.2 to 4.2 at a spacing of 1, so the overlaps differ from box to
    // box.
    for (int i = 0; i < 200; ++i) varied.boxes.push_back(Box({0, 0, float(i)}, {1, 1, 0.2f + float(i % 5)}));
    out.push_back(varied);
    varied.name = "track with one long box";
    // Spans z from 0 to 200 and so meets every other box in the row.
    varied.boxes[100] = Box({0, 0, 100}, {1, 1, 100});
    out.push_back(std::move(varied));
    Layout pile{"one centre", {}};
    // Nested boxes with equal centres: each meets all the others, and no split by centre can tell
    // them apart.
    for (int i = 0; i < 40; ++i) pile.boxes.push_back(Box({1, 1, 1}, Vector3(0.1f * float(i + 1))));
    out.push_back(std::move(pile));
    Layout nan{"with NaN", {}};
    const float q = std::numeric_limits<float>::quiet_NaN();
    // Items 3, 10, 17 and 24 get NaN corners, which compare false with everything, even
    // themselves.
    for (int i = 0; i < 30; ++i) nan.boxes.push_back(i % 7 == 3 ? Bounds{{q, q, q}, {q, q, q}} : Box({float(i), 0, 0}, {1, 1, 1}));
    out.push_back(std::move(nan));
    return out;
}

// Queries and the pair walk against testing every box, before and after
// items leave.
TEST(BoxTree, QueriesAndPairsMatchTestingEveryBox) {
    for (const Layout& layout : Layouts()) {
        SCOPED_TRACE(layout.name);
        const BoxTree::Boxes& boxes = layout.boxes;
        BoxTree tree;
        tree.ClearInput();
        // The tag is the box's index, which lets the callbacks below be checked against the array.
        for (int i = 0; i < int(boxes.size()); ++i) tree.Add(i);
        tree.Build(boxes);
        ASSERT_EQ(tree.Size(), boxes.size());
        // Mirrors the removals, by box index, for the brute-force side.
        std::vector<bool> present(boxes.size(), true);
        for (int round = 0; round < 2; ++round) {
            std::set<std::pair<int, int>> pairs, expected;
            tree.SelfPairs(boxes, [&](int a, int b) {
                // The walk may name a pair in either order, so it is sorted before insertion; a
                // failed insert means the pair was reported twice.
                EXPECT_TRUE(pairs.insert({std::min(a, b), std::max(a, b)}).second) << "pair twice " << a << "," << b;
            });
            for (int a = 0; a < int(boxes.size()); ++a)
                for (int b = a + 1; b < int(boxes.size()); ++b)
                    if (present[a] && present[b] && boxes[a].Intersects(boxes[b])) expected.insert({a, b});
            EXPECT_EQ(pairs, expected);

            // The last query is a single point, the centre of the "one centre" pile.
            for (const Bounds& query : {Box({0, 2, 20}, {3, 3, 3}), Box({-40, 10, 5}, {20, 20, 20}), Box({1, 1, 1}, {0, 0, 0})}) {
                std::set<int> found, want;
                tree.Query(boxes, query, [&](int tag) { EXPECT_TRUE(found.insert(tag).second); });
                for (int i = 0; i < int(boxes.size()); ++i)
                    if (present[i] && boxes[i].Intersects(query)) want.insert(i);
                EXPECT_EQ(found, want);
            }
            // Every third item leaves.
            for (std::size_t i = 0; i < tree.Size(); i += 3) {
                // i is a position in the tree, not a box index; the tag gives the box. The second
                // round comes to positions already removed, so a negative tag must not be used as
                // an index.
                if (tree.Tag(i) >= 0) present[std::size_t(tree.Tag(i))] = false;
                tree.Remove(i);
            }
        }
    }
}

}  // namespace
