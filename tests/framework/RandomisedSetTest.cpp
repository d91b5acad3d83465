#include <gtest/gtest.h>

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
    Engine::Testing::World world;
    Clip a = &Engine::AudioClip::Create("A", {0.1f}, 1, 48000);
    Clip b = &Engine::AudioClip::Create("B", {0.1f}, 1, 48000);
    Clip c = &Engine::AudioClip::Create("C", {0.1f}, 1, 48000);
    Clips() { Engine::Random::InitState(1234); }
};

std::string Names(const std::vector<Clip>& v) {
    std::string s;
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
    for (int mode : {0, 2, 3, 7}) EXPECT_EQ(Names(Make(Mode(mode), 3, always).SelectRandomValues()), "B-A") << mode;
    EXPECT_EQ(Names(Make(Mode::Every, 0, always).SelectRandomValues()), "BA");
    // Every takes every non-null value in order, flags and weights aside.
    EXPECT_EQ(Names(Make(Mode::Every, 0, {{k.c, false, 0}, {nullptr, false, 1}, {k.a, true, 2}}).SelectRandomValues()), "CA");
    // No rounds in a Several mode: the always-values only.
    for (Mode m : {Mode::SeveralWithRepeats, Mode::SeveralWithNoRepeats})
        EXPECT_EQ(Names(Make(m, 0, {{k.a, true, 0}, {k.b, false, 1}}).SelectRandomValues()), "A");
}

TEST(RandomisedSet, SinglePicksByWeightAndZeroWeightsLoseUnlessFirst) {
    Clips k;
    const Set weighted = Make(Mode::Single, 0, {{k.a, false, 1}, {k.b, false, 0}, {k.c, false, 3}, {k.b, true, 0}});
    std::map<std::string, int> seen;
    for (int i = 0; i < 4000; ++i) ++seen[Names(weighted.SelectRandomValues())];
    EXPECT_EQ(seen.size(), 2u) << "B is only ever the Always value, first in the result";
    EXPECT_NEAR(seen["BA"], 1000, 120);
    EXPECT_NEAR(seen["BC"], 3000, 120);

    // Total weight 0: the draw is 0 and the first candidate takes it.
    const Set zero = Make(Mode::Single, 0, {{k.c, false, 0}, {k.a, false, 0}});
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Names(zero.SelectRandomValues()), "C");
}

TEST(RandomisedSet, SeveralModesRepeatOrNotPerEntry) {
    Clips k;
    EXPECT_EQ(Names(Make(Mode::SeveralWithRepeats, 3, {{k.a, false, 1}}).SelectRandomValues()), "AAA");
    std::map<std::string, int> orders;
    for (int i = 0; i < 200; ++i)
        ++orders[Names(Make(Mode::SeveralWithNoRepeats, 5, {{k.a, false, 1}, {k.b, false, 1}}).SelectRandomValues())];
    EXPECT_EQ(orders.size(), 2u);
    EXPECT_GT(orders["AB"], 0);
    EXPECT_GT(orders["BA"], 0);
    // Repeats are barred per entry: one value in two entries, or Always and a candidate, comes twice.
    EXPECT_EQ(Names(Make(Mode::SeveralWithNoRepeats, 2, {{k.a, false, 1}, {k.a, false, 2}}).SelectRandomValues()), "AA");
    EXPECT_EQ(Names(Make(Mode::SeveralWithNoRepeats, 1, {{k.a, true, 0}, {k.a, false, 2}}).SelectRandomValues()), "AA");
    // A null pick adds nothing but uses up its round and its entry.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Names(Make(Mode::SeveralWithNoRepeats, 2, {{nullptr, false, 1}, {k.c, false, 1}}).SelectRandomValues()), "C");
    EXPECT_EQ(Names(Make(Mode::SeveralWithRepeats, 4, {{nullptr, false, 1}}).SelectRandomValues()), "");
}

TEST(RandomisedSet, AnUnknownModeFailsOnlyWithCandidates) {
    Clips k;
    try {
        Make(Mode(7), 1, {{k.a, false, 1}}).SelectRandomValues();
        ADD_FAILURE() << "mode 7 drew";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unexpected behaviour during selection from RandomisedSet");
    }
    EXPECT_EQ(Names(Make(Mode(7), 1, {{k.a, true, 1}}).SelectRandomValues()), "A");
    // A weight that is not a number never lets the walk end.
    EXPECT_THROW(Make(Mode::Single, 0, {{k.a, false, NAN}}).SelectRandomValues(), std::runtime_error);
}

}  // namespace
