#pragma once
// RandomisedSet<T>: a designer-edited pool of candidate values with weights
// and Always flags, from which a component draws each time it acts.
//
// SelectRandomValues:
// - Every: the non-null values of every entry, in list order.
// - other modes: every Always entry's value first (nulls included), in list
//   order; then the weighted picks among the other entries (the candidates):
//   Single 1, SeveralWithRepeats SelectionRounds, SeveralWithNoRepeats at most
//   SelectionRounds and each entry at most once. A picked null value adds
//   nothing but uses up its round. No candidates: the Always values only,
//   whatever the mode; an unknown mode with candidates fails.
// A weighted pick draws r in [0, total weight] and walks the candidates in
// order, subtracting each weight, returning the first entry at which r drops
// to 0 or below: entry k owns (C(k-1), C(k)] of the cumulative sums, the
// first also owns 0. Failures raise std::runtime_error with
// Exceptions::UnexpectedBehaviourWhileRandomSelection. Nothing is kept
// between draws.

#include <cstdint>
#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/reflect/EnumInfo.h"
#include "framework/Exceptions.h"

namespace Varrow {

enum class RandomValueSelectionMode : std::int32_t { Single = 0, Every = 1, SeveralWithRepeats = 2, SeveralWithNoRepeats = 3 };
constexpr auto EnumMembers(RandomValueSelectionMode) {
    using M = RandomValueSelectionMode;
    return std::to_array<Engine::EnumMember<M>>({{"Single", M::Single},
                                                 {"Every", M::Every},
                                                 {"SeveralWithRepeats", M::SeveralWithRepeats},
                                                 {"SeveralWithNoRepeats", M::SeveralWithNoRepeats}});
}

namespace detail {
// The engine's null test for reference values; other values are never null.
template <class T>
bool IsNullValue(const T& value) {
    if constexpr (std::is_base_of_v<Engine::RefBase, T>) return value.GetObject() == nullptr;
    else return false;
}
}  // namespace detail

template <class T>
struct RandomisedSetEntry {
    T Value{};
    bool Always = false;
    float Weight = 0.0f;

    friend bool operator==(const RandomisedSetEntry& a, const RandomisedSetEntry& b) {
        return a.Value == b.Value && a.Always == b.Always && a.Weight == b.Weight;
    }

    template <class B>
    static void Describe(B& t) {
        t.Field("Value", &RandomisedSetEntry::Value);
        t.Field("Always", &RandomisedSetEntry::Always);
        t.Field("Weight", &RandomisedSetEntry::Weight);
    }
};

template <class T>
class RandomisedSet {
public:
    RandomValueSelectionMode SelectionMode = RandomValueSelectionMode::Single;
    std::int32_t SelectionRounds = 0;
    std::vector<RandomisedSetEntry<T>> Values;

    std::vector<T> SelectRandomValues() const {
        std::vector<T> result;
        SelectRandomValues(result);
        return result;
    }

    // The same draw into a buffer the caller keeps (cleared first): once it
    // holds MaxSelected() values, drawing allocates nothing (sets of more than
    // 64 entries in SeveralWithNoRepeats aside).
    void SelectRandomValues(std::vector<T>& into) const {
        into.clear();
        if (SelectionMode == RandomValueSelectionMode::Every) {
            for (const auto& e : Values)
                if (!detail::IsNullValue(e.Value)) into.push_back(e.Value);
            return;
        }
        std::size_t candidates = 0;
        for (const auto& e : Values) {
            if (e.Always) into.push_back(e.Value);
            else ++candidates;
        }
        if (candidates == 0) return;
        std::int64_t rounds = 0;
        switch (SelectionMode) {
            case RandomValueSelectionMode::Single: rounds = 1; break;
            case RandomValueSelectionMode::SeveralWithRepeats: rounds = SelectionRounds; break;
            case RandomValueSelectionMode::SeveralWithNoRepeats:
                rounds = std::min<std::int64_t>(SelectionRounds, std::int64_t(candidates));
                break;
            default: throw std::runtime_error(Exceptions::UnexpectedBehaviourWhileRandomSelection);
        }
        // The candidates are the entries that are not Always and not taken
        // yet (taken: only without repeats), walked in list order.
        const bool noRepeats = SelectionMode == RandomValueSelectionMode::SeveralWithNoRepeats;
        const bool large = Values.size() > 64;
        std::uint64_t takenBits = 0;
        std::vector<bool> takenLarge;
        if (noRepeats && large) takenLarge.assign(Values.size(), false);
        auto taken = [&](std::size_t i) { return noRepeats && (large ? bool(takenLarge[i]) : ((takenBits >> i) & 1u) != 0); };
        auto isCandidate = [&](std::size_t i) { return !Values[i].Always && !taken(i); };
        for (std::int64_t round = 0; round < rounds; ++round) {
            const std::size_t k = SelectSingle(isCandidate);
            if (!detail::IsNullValue(Values[k].Value)) into.push_back(Values[k].Value);
            if (!noRepeats) continue;
            // Takes the first candidate equal to the pick (the pick itself or its twin).
            for (std::size_t i = 0; i < Values.size(); ++i)
                if (isCandidate(i) && Values[i] == Values[k]) {
                    if (large) takenLarge[i] = true;
                    else takenBits |= std::uint64_t(1) << i;
                    break;
                }
        }
    }

    // The most values one draw can give (what a caller's buffer needs).
    std::size_t MaxSelected() const {
        std::size_t always = 0;
        for (const auto& e : Values) always += e.Always ? 1 : 0;
        const std::size_t candidates = Values.size() - always;
        switch (SelectionMode) {
            case RandomValueSelectionMode::Every: return Values.size();
            case RandomValueSelectionMode::Single: return always + std::min<std::size_t>(candidates, 1);
            case RandomValueSelectionMode::SeveralWithRepeats:
                return always + (candidates ? std::size_t(std::max<std::int32_t>(SelectionRounds, 0)) : 0);
            default: return always + std::min<std::size_t>(candidates, std::size_t(std::max<std::int32_t>(SelectionRounds, 0)));
        }
    }

    template <class B>
    static void Describe(B& t) {
        t.Field("SelectionMode", &RandomisedSet::SelectionMode);
        t.Field("SelectionRounds", &RandomisedSet::SelectionRounds);
        t.Field("Values", &RandomisedSet::Values);
    }

private:
    // The index of a weighted pick among the entries `isCandidate` admits.
    template <class Admit>
    std::size_t SelectSingle(const Admit& isCandidate) const {
        float total = 0.0f;
        for (std::size_t i = 0; i < Values.size(); ++i)
            if (isCandidate(i)) total += Values[i].Weight;
        float remainder = Engine::Random::Range(0.0f, total);
        for (std::size_t i = 0; i < Values.size(); ++i) {
            if (!isCandidate(i)) continue;
            remainder -= Values[i].Weight;
            if (remainder <= 0.0f) return i;
        }
        throw std::runtime_error(Exceptions::UnexpectedBehaviourWhileRandomSelection);
    }
};

}  // namespace Varrow
