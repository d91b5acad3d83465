#pragma once
// TypeBuilder<T>: the visitor a type describes itself to, once, next to its
// definition:
//
//   template <class B> static void Describe(B& t) {
//       Base::Describe(t);                       // fields of the base first
//       t.Field("MoveSpeed", &Character::MoveSpeed);
//       t.Field("_currentLevel", &LevelData::_currentLevel, Engine::Saved);
//       t.Method("SwitchGameplayPause", &GameplayManager::SwitchGameplayPause);
//       t.Setter("GameStatus", &GameplayManager::SetGameStatus);
//       t.template Requires<CharacterInput>();
//   }
//
// The wrappers of content files are described the same way (ReadFields
// checks their keys, required members and value types):
//
//   struct ProjectFile {
//       std::string firstScene;
//       template <class B> static void Describe(B& t) {
//           t.Field("firstScene", &ProjectFile::firstScene, Engine::Required).Shape("{\"firstScene\": name}");
//       }
//   };

#include <fmt/format.h>

#include <string_view>
#include <tuple>
#include <typeindex>

#include "engine/reflect/Clone.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/TypeInfo.h"

namespace Engine {

namespace detail {
// Static text: a field's type name costs no copy.
template <class T>
std::string_view ParamName() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) return "bool";
    else if constexpr (std::is_same_v<U, int>) return "int";
    else if constexpr (std::is_same_v<U, float>) return "float";
    else if constexpr (std::is_same_v<U, double>) return "double";
    else if constexpr (std::is_same_v<U, std::string>) return "string";
    else return typeid(U).name();
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}
    TypeInfo& Info() { return _info; }

    template <class C, class F>
    TypeBuilder& Field(std::string_view name, F C::*member, unsigned flags = 0) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the described type or a base");
        FieldInfo& f = Entry(_info.fields, name);
        f.flags = flags;
        f.type = typeid(F);
        f.typeName = detail::ParamName<F>();
        f.read = [member](const Json& j, void* self, ReadContext& ctx) {
            ReadValue<F>(j, static_cast<T*>(self)->*member, ctx);
        };
        f.write = [member](Json& j, const void* self, WriteContext& ctx) {
            j = WriteValue<F>(static_cast<const T*>(self)->*member, ctx);
        };
        f.address = [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); };
        if constexpr (Cloner<F>::defined)
            f.clone = [member](const void* from, void* to, CloneContext& ctx) {
                Cloner<F>::Copy(static_cast<const T*>(from)->*member, static_cast<T*>(to)->*member, ctx);
            };
        return *this;
    }

    template <class C, class R, class... P>
    TypeBuilder& Method(std::string_view name, R (C::*fn)(P...)) {
        return AddMethod<C, R, P...>(name, fn);
    }

    // A property setter that events can call, registered as "X" and "SetX".
    template <class C, class R, class P>
    TypeBuilder& Setter(std::string_view property, R (C::*fn)(P)) {
        AddMethod<C, R, P>(property, fn);
        return AddMethod<C, R, P>("Set" + std::string(property), fn);
    }

    // Marks a content file's wrapper (see TypeInfo::shape).
    TypeBuilder& Shape(std::string_view shape) {
        _info.shape = std::string(shape);
        return *this;
    }

    template <class S>
    TypeBuilder& Requires() {
        _info.requires_.push_back(typeid(S));
        return *this;
    }

private:
    template <class C, class R, class... P, class Fn>
    TypeBuilder& AddMethod(std::string_view name, Fn fn) {
        static_assert(std::is_base_of_v<Object, C>, "event targets are engine objects");
        MethodInfo& m = Entry(_info.methods, name);
        m.params = {std::type_index(typeid(std::remove_cvref_t<P>))...};
        std::string sig;
        ((sig.append(sig.empty() ? "" : ", ").append(detail::ParamName<P>())), ...);
        m.signature = "(" + sig + ")";
        m.invoke = [fn](Object& target, void* const* args) {
            C* self = ObjectCast<C>(&target);
            if (!self) return;
            Call(self, fn, args, std::index_sequence_for<P...>{});
        };
        if constexpr (sizeof...(P) == 1) {
            using P0 = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<P...>>>;
            m.bindConstant = [fn](Object& target, const Json& arg, ReadContext& ctx) -> std::function<void()> {
                P0 value{};
                ReadValue<P0>(arg, value, ctx);
                Ref<Object> ref(&target);
                return [ref, fn, value] {
                    if (auto* self = ObjectCast<C>(ref.Get())) (self->*fn)(value);
                };
            };
        }
        return *this;
    }

    template <class C, class Fn, std::size_t... I>
    static void Call(C* self, Fn fn, void* const* args, std::index_sequence<I...>) {
        using Params = typename FnParams<Fn>::type;
        (self->*fn)(*static_cast<std::remove_cvref_t<std::tuple_element_t<I, Params>>*>(args[I])...);
    }

    template <class Fn>
    struct FnParams;
    template <class C, class R, class... P>
    struct FnParams<R (C::*)(P...)> {
        using type = std::tuple<P...>;
    };

    // The entry of that name, made in place (the lists are only ever
    // appended to while a type describes itself): a fresh one, or the one a
    // base described, emptied for the derived type to fill again.
    template <class V>
    static V& Entry(std::vector<V>& list, std::string_view name) {
        for (auto& existing : list)
            if (existing.name == name) {
                existing = V{};
                existing.name = std::string(name);
                return existing;
            }
        V& made = list.emplace_back();
        made.name = std::string(name);
        return made;
    }

    TypeInfo& _info;
};

template <class S>
const TypeInfo& StructType() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.type = typeid(S);
        t.kind = TypeKind::Struct;
        t.name = PlainTypeNameOf<S>();
        TypeBuilder<S> b(t);
        S::Describe(b);
        return t;
    }();
    return info;
}

}  // namespace Engine
