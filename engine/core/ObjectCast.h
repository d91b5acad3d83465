#pragma once
// ObjectCast<T>(object): "is this object a T, and where is its T?" without
// dynamic_cast on the hot paths (component lookups, handler searches, walks).
//
// Every class asked about gets a small integer tag (TypeTagOf<T>()); an
// object's dynamic type gets the tag of its typeid on its first test and
// keeps it. The answer for a pair (dynamic type, asked type) never changes,
// so it is found once with dynamic_cast and remembered in a table as the
// offset of the T inside such an object (or "not a T"). After that a test is
// a few loads and no allocation.
//
// Assumes what the engine's classes do: no virtual inheritance of Object, and
// the first test of an object comes after its constructor ran (the tag of a
// half-built object would be its base's). Main thread only.

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

namespace detail {
// The tag of a type; the same for a typeid and for TypeTagOf<T>.
std::uint32_t TagOfType(const std::type_info& type);

inline constexpr std::int32_t CastUnknown = INT32_MIN;
inline constexpr std::int32_t CastNo = INT32_MIN + 1;
// Offsets by [dynamic tag][asked tag]. A plain global (constant-initialised,
// so it needs no guard on the hot path and outlives every other static).
inline std::vector<std::vector<std::int32_t>> g_castTable;
std::int32_t LearnCast(std::uint32_t dynamicTag, std::uint32_t askedTag, std::int32_t offset);

inline std::int32_t KnownCast(std::uint32_t dynamicTag, std::uint32_t askedTag) {
    const auto& table = g_castTable;
    if (dynamicTag >= table.size()) return CastUnknown;
    const auto& row = table[dynamicTag];
    return askedTag < row.size() ? row[askedTag] : CastUnknown;
}

// The first test of a pair: out of line, so that the known path inlines.
template <class U>
[[gnu::noinline]] std::int32_t FindCast(Object* o, std::uint32_t dynamicTag, std::uint32_t askedTag) {
    U* found = dynamic_cast<U*>(o);
    return LearnCast(dynamicTag, askedTag,
                     found ? std::int32_t(reinterpret_cast<char*>(found) - reinterpret_cast<char*>(o)) : CastNo);
}
}  // namespace detail

template <class T>
std::uint32_t TypeTagOf() {
    static const std::uint32_t tag = detail::TagOfType(typeid(T));
    return tag;
}

template <class T>
T* ObjectCast(const Object* object) {
    using U = std::remove_const_t<T>;
    if (!object) return nullptr;
    Object* o = const_cast<Object*>(object);
    if constexpr (std::is_same_v<U, Object>) {
        return o;
    } else {
        const std::uint32_t dynamic = o->DynamicTypeTag(), asked = TypeTagOf<U>();
        std::int32_t offset = detail::KnownCast(dynamic, asked);
        if (offset == detail::CastUnknown) [[unlikely]]
            offset = detail::FindCast<U>(o, dynamic, asked);
        if (offset == detail::CastNo) return nullptr;
        if constexpr (std::is_base_of_v<Object, U>) return static_cast<U*>(o);
        else return reinterpret_cast<U*>(reinterpret_cast<char*>(o) + offset);
    }
}

}  // namespace Engine
