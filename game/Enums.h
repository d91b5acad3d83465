#pragma once
// Helpers for lists indexed by the values of an enum.

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/reflect/EnumInfo.h"
#include "framework/InvalidCastException.h"

namespace TheGame {

class Enums {
public:
    // Replaces `list` with a new list of (largest value of E + 1) empty
    // elements, so it can be indexed by E's values. E must be a registered
    // enum stored as a 32-bit int; otherwise InvalidCastException is raised
    // and the list is left as it was.
    template <class E, class T>
    static void RecreateList(std::vector<T>& list) {
        static_assert(std::is_enum_v<E>);
        using U = std::underlying_type_t<E>;
        if (!std::is_same_v<U, std::int32_t>)
            throw Varrow::InvalidCastException("Enums.RecreateList: the enum's underlying type is not a 32-bit int");
        const auto& members = Engine::EnumInfo<E>::members;
        if (members.empty())
            throw std::logic_error("Enums.RecreateList: the enum has no registered values (register it with Registry::Enum)");
        std::int64_t largest = static_cast<std::int64_t>(members.front().second);
        for (const auto& [name, value] : members) largest = std::max<std::int64_t>(largest, static_cast<std::int64_t>(value));
        list = std::vector<T>(static_cast<std::size_t>(std::max<std::int64_t>(largest + 1, 0)));
    }
};

}  // namespace TheGame
