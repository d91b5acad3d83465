#pragma once
// Cloner<T>: how a field of type T is copied from an object to its copy
// (Instantiate, template and scene copies) without going through JSON.
//
// A copy is what writing the field to JSON and reading it back would give:
// references to objects of the copied tree point to their copies, other
// references (assets, objects elsewhere) stay; an event gets the original's
// persistent calls, retargeted the same way, and none of its runtime
// listeners; lists and structs are copied element by element into freshly
// default-made values. Field kinds without a Cloner (those with a codec of
// their own) still go through JSON: FieldInfo::clone is null for them, and a
// struct hands such a member to CloneContext::fallback.

#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjectCast.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/CopyMap.h"
#include "engine/reflect/TypeInfo.h"

namespace Engine {

class CloneContext {
public:
    // Originals of the copied tree (objects and components) to their copies.
    const CopyMap* copies = nullptr;
    // Copies one member that has no Cloner (through its JSON form).
    std::function<void(const FieldInfo& field, const void* from, void* to)> fallback;

    // The copy of `original`, or `original` itself when it is not in the copied tree.
    Object* Map(const Object* original) const {
        if (copies)
            if (Object* copy = copies->Find(original)) return copy;
        return const_cast<Object*>(original);
    }
    void CopyField(const FieldInfo& field, const void* from, void* to) {
        if (field.clone) field.clone(from, to, *this);
        else fallback(field, from, to);
    }
};

// `defined` tells whether T has a Cloner; the specialisations give Copy.
template <class T>
struct Cloner {
    static constexpr bool defined = false;
};

template <class T>
    requires(PlainValue<T>::value && std::is_copy_assignable_v<T>)
struct Cloner<T> {
    static constexpr bool defined = true;
    static void Copy(const T& from, T& to, CloneContext&) { to = from; }
};

template <class T>
struct Cloner<Ref<T>> {
    static constexpr bool defined = true;
    static void Copy(const Ref<T>& from, Ref<T>& to, CloneContext& ctx) {
        const T* original = from.Get();
        to = original ? Ref<T>(ObjectCast<T>(ctx.Map(original))) : Ref<T>();
    }
};

template <class T>
    requires(!PlainValue<std::vector<T>>::value && Cloner<T>::defined && std::is_default_constructible_v<T>)
struct Cloner<std::vector<T>> {
    static constexpr bool defined = true;
    static void Copy(const std::vector<T>& from, std::vector<T>& to, CloneContext& ctx) {
        // Fresh elements, as reading a list does (the copy keeps its capacity).
        to.clear();
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) Cloner<T>::Copy(from[i], to[i], ctx);
    }
};

template <class T>
    requires(!PlainValue<std::optional<T>>::value && Cloner<T>::defined && std::is_default_constructible_v<T>)
struct Cloner<std::optional<T>> {
    static constexpr bool defined = true;
    static void Copy(const std::optional<T>& from, std::optional<T>& to, CloneContext& ctx) {
        if (!from) {
            to.reset();
            return;
        }
        to.emplace();
        Cloner<T>::Copy(*from, *to, ctx);
    }
};

template <class S>
    requires(DescribedStruct<S> && !PlainValue<S>::value)
struct Cloner<S> {
    static constexpr bool defined = true;
    static void Copy(const S& from, S& to, CloneContext& ctx) {
        for (const FieldInfo& field : StructType<S>().fields) ctx.CopyField(field, &from, &to);
    }
};

}  // namespace Engine
