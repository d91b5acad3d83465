#pragma once
// Member names of registered enums, used by JSON and by log lines.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// One member of an enum as content files name it. An enum lists its members
// once, next to its definition, in a function found by argument-dependent
// lookup (a friend for an enum nested in a class), which Registry::Enum reads:
//   constexpr auto EnumMembers(Ease) { return std::to_array<EnumMember<Ease>>({{"Linear", Ease::Linear}, ...}); }
template <class E>
using EnumMember = std::pair<const char*, E>;

template <class E>
struct EnumInfo {
    static inline std::vector<std::pair<std::string, E>> members;

    static std::optional<E> Parse(std::string_view name) {
        for (const auto& [n, v] : members)
            if (n == name) return v;
        return std::nullopt;
    }
    // The member's name, or its number when it has none.
    static std::string Name(E value) {
        for (const auto& [n, v] : members)
            if (v == value) return n;
        return std::to_string(static_cast<long long>(value));
    }
    static std::string Expected() {
        std::string s = "one of";
        for (std::size_t i = 0; i < members.size(); ++i) s += (i ? ", " : " ") + members[i].first;
        return s + " or a number";
    }
};

template <class E>
std::string EnumName(E value) {
    return EnumInfo<E>::Name(value);
}

}  // namespace Engine
