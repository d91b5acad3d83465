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
        if (SelectionMode == RandomValueSelectionMode::Every) {
            for (const auto& e : Values)
                if (!detail::IsNullValue(e.Value)) result.push_back(e.Value);
            return result;
        }
        std::vector<RandomisedSetEntry<T>> candidates;
        for (const auto& e : Values) {
            if (e.Always) result.push_back(e.Value);
            else candidates.push_back(e);
        }
        if (candidates.empty()) return result;
        std::int64_t rounds = 0;
        switch (SelectionMode) {
            case RandomValueSelectionMode::Single: rounds = 1; break;
            case RandomValueSelectionMode::SeveralWithRepeats: rounds = SelectionRounds; break;
            case RandomValueSelectionMode::SeveralWithNoRepeats:
                rounds = std::min<std::int64_t>(SelectionRounds, std::int64_t(candidates.size()));
                break;
            default: throw std::runtime_error(Exceptions::UnexpectedBehaviourWhileRandomSelection);
        }
        for (std::int64_t i = 0; i < rounds; ++i) {
            const RandomisedSetEntry<T> picked = SelectSingle(candidates);
            if (!detail::IsNullValue(picked.Value)) result.push_back(picked.Value);
            if (SelectionMode == RandomValueSelectionMode::SeveralWithNoRepeats) {
                for (auto it = candidates.begin(); it != candidates.end(); ++it)
                    if (*it == picked) {
                        candidates.erase(it);
                        break;
                    }
            }
        }
        return result;
    }

    template <class B>
    static void Describe(B& t) {
        t.Field("SelectionMode", &RandomisedSet::SelectionMode);
        t.Field("SelectionRounds", &RandomisedSet::SelectionRounds);
        t.Field("Values", &RandomisedSet::Values);
    }

private:
    static RandomisedSetEntry<T> SelectSingle(const std::vector<RandomisedSetEntry<T>>& from) {
        float total = 0.0f;
        for (const auto& e : from) total += e.Weight;
        float remainder = Engine::Random::Range(0.0f, total);
        for (const auto& e : from) {
            remainder -= e.Weight;
            if (remainder <= 0.0f) return e;
        }
        throw std::runtime_error(Exceptions::UnexpectedBehaviourWhileRandomSelection);
    }
};

}  // namespace Varrow
