/*
 * Checks the drawing of values from a weighted set under several selection modes. An entry holds a
 * value, an always flag and a weight: outside the Every mode, flagged entries are put in the
 * result first and the others are candidates for the draw. Each test builds a set with Make and
 * turns the result into a short string of clip names, so order and repeats can be compared at
 * once. The random generator is seeded by the fixture, and again before each paired draw where two
 * overloads are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/testing/World.h"
#include "framework/RandomisedSet.h"

namespace {

using Clip = Engine::Ref<Engine::AudioClip>;
using Mode = Varrow::RandomValueSelectionMode;
using Set = Varrow::RandomisedSet<Clip>;

struct Clips {
    // Declared first, so the world exists before the clips are created and is destroyed after
    // their handles.
    Engine::Testing::World world;
    Clip a = &Engine::AudioClip::Create("A", {0.1f}, 1, 48000);
    Clip b = &Engine::AudioClip::Create("B", {0.1f}, 1, 48000);
    Clip c = &Engine::AudioClip::Create("C", {0.1f}, 1, 48000);
    // A fixed seed makes the counts and orders below come out the same on each run.
    Clips() { Engine::Random::InitState(1234); }
};

std::string ClipNames(const std::vector<Clip>& v) {
    std::string s;
    // A null value shows as a dash, which tells a null in the result apart from a value that was
    // left out.
    for (const Clip& c : v) s += c ? c->Name() : std::string("-");
    return s;
}

Set Make(Mode mode, int rounds, std::vector<Varrow::RandomisedSetEntry<Clip>> values) {
    Set s;
    s.SelectionMode = mode;
    s.SelectionRounds = rounds;
    s.Values = std::move(values);
    return s;
}

TEST(RandomisedSet, EmptySetsAndAlwaysEntriesNeedNoLuck) {
    Clips k;
    for (int mode : {0, 1, 2, 3, 7}) EXPECT_TRUE(Make(Mode(mode), 3, {}).SelectRandomValues().empty()) << mode;
    const std::vector<Varrow::RandomisedSetEntry<Clip>> always = {{k.b, true, 0}, {nullptr, true, 5}, {k.a, true, 1}};
    // Mode 1 is left out because it is Every, which drops null values and gives "BA". The other
    // modes pass a null always-value through, hence the dash in "B-A". The unknown mode 7 works
    // too, as there are no candidates to draw from.
    for (int mode : {0, 2, 3, 7}) EXPECT_EQ(ClipNames(Make(Mode(mode), 3, always).SelectRandomValues()), "B-A") << mode;
    EXPECT_EQ(ClipNames(Make(Mode::Every, 0, always).SelectRandomValues()), "BA");
    // Every takes every non-null value in order, flags and weights aside.
    EXPECT_EQ(ClipNames(Make(Mode::Every, 0, {{k.c, false, 0}, {nullptr, false, 1}, {k.a, true, 2}}).SelectRandomValues()), "CA");
    // No rounds in a Several mode: the always-values only.
    for (Mode m : {Mode::SeveralWithRepeats, Mode::SeveralWithNoRepeats})
        EXPECT_EQ(ClipNames(Make(m, 0, {{k.a, true, 0}, {k.b, false, 1}}).SelectRandomValues()), "A");
}

TEST(RandomisedSet, SinglePicksByWeightAndZeroWeightsLoseUnlessFirst) {
    Clips k;
    // The candidate weights are 1, 0 and 3, so A should win 1000 of 4000 draws and C 3000. The
    // standard deviation is about 27, so a tolerance of 120 is more than four of them. The last
    // entry is an always-value, so B leads each result.
    const Set weighted = Make(Mode::Single, 0, {{k.a, false, 1}, {k.b, false, 0}, {k.c, false, 3}, {k.b, true, 0}});
    std::map<std::string, int> seen;
    for (int i = 0; i < 4000; ++i) ++seen[ClipNames(weighted.SelectRandomValues())];
    // The size is checked before the lookups below, because operator[] inserts a missing key and
    // would raise the count.
    EXPECT_EQ(seen.size(), 2u) << "B is only ever the Always value, first in the result";
    EXPECT_NEAR(seen["BA"], 1000, 120);
    EXPECT_NEAR(seen["BC"], 3000, 120);

    // Total weight 0: the draw is 0 and the first candidate takes it.
    const Set zero = Make(Mode::Single, 0, {{k.c, false, 0}, {k.a, false, 0}});
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ClipNames(zero.SelectRandomValues()), "C");
}

TEST(RandomisedSet, SeveralModesRepeatOrNotPerEntry) {
    Clips k;
    EXPECT_EQ(ClipNames(Make(Mode::SeveralWithRepeats, 3, {{k.a, false, 1}}).SelectRandomValues()), "AAA");
    std::map<std::string, int> orders;
    // Five rounds are asked for but there are only two candidates, so each draw ends after two
    // picks, as either AB or BA.
    for (int i = 0; i < 200; ++i)
        ++orders[ClipNames(Make(Mode::SeveralWithNoRepeats, 5, {{k.a, false, 1}, {k.b, false, 1}}).SelectRandomValues())];
    EXPECT_EQ(orders.size(), 2u);
    EXPECT_GT(orders["AB"], 0);
    EXPECT_GT(orders["BA"], 0);
    // Repeats are barred per entry: one value in two entries, or Always and a candidate, comes twice.
    EXPECT_EQ(ClipNames(Make(Mode::SeveralWithNoRepeats, 2, {{k.a, false, 1}, {k.a, false, 2}}).SelectRandomValues()), "AA");
    EXPECT_EQ(ClipNames(Make(Mode::SeveralWithNoRepeats, 1, {{k.a, true, 0}, {k.a, false, 2}}).SelectRandomValues()), "AA");
    // A null pick adds nothing but uses up its round and its entry.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(ClipNames(Make(Mode::SeveralWithNoRepeats, 2, {{nullptr, false, 1}, {k.c, false, 1}}).SelectRandomValues()), "C");
    EXPECT_EQ(ClipNames(Make(Mode::SeveralWithRepeats, 4, {{nullptr, false, 1}}).SelectRandomValues()), "");
}

TEST(RandomisedSet, AnUnknownModeFailsOnlyWithCandidates) {
    Clips k;
    try {
        Make(Mode(7), 1, {{k.a, false, 1}}).SelectRandomValues();
        ADD_FAILURE() << "mode 7 drew";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unexpected behaviour during selection from RandomisedSet");
    }
    // The mode is consulted only once there is something to draw; with a single always-entry even
    // mode 7 returns normally.
    EXPECT_EQ(ClipNames(Make(Mode(7), 1, {{k.a, true, 1}}).SelectRandomValues()), "A");
    // A weight that is not a number never lets the walk end.
    EXPECT_THROW(Make(Mode::Single, 0, {{k.a, false, NAN}}).SelectRandomValues(), std::runtime_error);
}

TEST(RandomisedSet, DrawingIntoAKeptBufferGivesTheSameValuesWithoutGrowingIt) {
    Clips k;
    std::vector<Varrow::RandomisedSetEntry<Clip>> many;
    // This makes 70 entries with weights cycling through 0, 1, 2 and 3. Entry 5, a C, is the one
    // always-value, which leaves 69 candidates.
    for (int i = 0; i < 70; ++i) many.push_back({i % 3 == 0 ? k.a : (i % 3 == 1 ? k.b : k.c), i == 5, float(i % 4)});
    struct Case {
        Mode mode;
        int rounds;
        std::vector<Varrow::RandomisedSetEntry<Clip>> values;
    };
    const std::vector<Case> cases = {
        {Mode::Single, 0, {{k.a, false, 1}, {k.b, true, 0}, {k.c, false, 2}}},
        {Mode::Every, 0, {{k.a, false, 1}, {nullptr, false, 1}, {k.c, true, 0}}},
        {Mode::SeveralWithRepeats, 4, {{k.a, false, 1}, {nullptr, false, 1}, {k.b, true, 0}}},
        {Mode::SeveralWithNoRepeats, 3, {{k.a, false, 1}, {k.b, false, 1}, {k.a, false, 1}, {k.c, false, 5}}},
        {Mode::SeveralWithNoRepeats, 40, many},  // more entries than the small taken-set holds
    };
    for (const Case& c : cases) {
        const Set set = Make(c.mode, c.rounds, c.values);
        std::vector<Clip> buffer = {k.c, k.c, k.c};  // stale content is cleared
        buffer.reserve(set.MaxSelected());
        // Taken after the reserve, so a later reallocation would show up as a different address.
        // This makes MaxSelected a promise: a caller who reserves that much can draw again and
        // again without an allocation.
        const Clip* storage = buffer.data();
        for (int i = 0; i < 50; ++i) {
            Engine::Random::InitState(std::uint32_t(77 + i));
            const std::vector<Clip> fresh = set.SelectRandomValues();
            // The seed is set again so that both overloads start from the same random state. They
            // match only if they use the random numbers in the same order.
            Engine::Random::InitState(std::uint32_t(77 + i));
            set.SelectRandomValues(buffer);
            ASSERT_EQ(ClipNames(buffer), ClipNames(fresh)) << int(c.mode) << " draw " << i;
            EXPECT_LE(buffer.size(), set.MaxSelected()) << int(c.mode);
        }
        EXPECT_EQ(buffer.data(), storage) << "mode " << int(c.mode) << ": the buffer grew";
    }
    // Without repeats every entry comes exactly once when the rounds cover
    // them all, in a large set too: 24 A entries, 23 B, 23 C.
    std::vector<Clip> drawn;
    // With 80 rounds for 69 candidates the draw runs until none are left. That includes the 18
    // entries of weight 0: once the remaining total is 0, the first one left is taken.
    Make(Mode::SeveralWithNoRepeats, 80, many).SelectRandomValues(drawn);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), k.a), 24);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), k.b), 23);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), k.c), 23);
}

}  // namespace
