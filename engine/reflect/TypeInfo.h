#pragma once
// Runtime descriptions of registered types: their fields (read from and
// written to JSON), the methods and property setters that events may call,
// and the siblings a component needs.

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Engine {

class CloneContext;
class Object;
class ReadContext;
class WriteContext;

// Flags on a described field. `Saved` marks the fields that go to the
// player's save files; `Required` fields must be present in the JSON object;
// the bits from FieldFlagsUser up are free for editor markers of the layers
// above.
enum FieldFlags : unsigned {
    None = 0,
    Saved = 1u << 0,
    Required = 1u << 1,
    FieldFlagsUser = 1u << 8,
};

struct FieldInfo {
    std::string name;
    unsigned flags = 0;
    std::string_view typeName;  // C++-ish type name, for messages (static text)
    std::type_index type = typeid(void);
    // `self` points at the described type (T*, or S* for a struct).
    std::function<void(const nlohmann::ordered_json&, void* self, ReadContext&)> read;
    std::function<void(nlohmann::ordered_json&, const void* self, WriteContext&)> write;
    // Address of the field inside `self`, for code that reads or writes a field by name.
    std::function<void*(void* self)> address;
    // Copies the field of `from` to that of `to` (both the described type)
    // for a copy of the object, without JSON (see Clone.h). Null for kinds
    // with a codec of their own, which are copied through write and read.
    std::function<void(const void* from, void* to, CloneContext&)> clone;
};

// A method or property setter that a persistent event call can reach.
struct MethodInfo {
    std::string name;
    std::vector<std::type_index> params;
    std::string signature;  // for messages, e.g. "(float)"
    // Call with the arguments given by address (one pointer per parameter).
    std::function<void(Object& target, void* const* args)> invoke;
    // Parse a constant argument (one-parameter methods) into a ready call.
    std::function<std::function<void()>(Object& target, const nlohmann::ordered_json& arg, ReadContext&)> bindConstant;
};

enum class TypeKind { Other, Struct, SceneObject, Component, DataAsset };

// The C++ name of a type without namespaces ("SuperTimer" for
// Varrow::SuperTimer), for messages.
std::string PlainTypeName(const std::type_info& type);

namespace detail {
// T's name as the compiler spells it in this function's signature.
template <class T>
constexpr std::string_view SpelledTypeName() {
    constexpr std::string_view f = __PRETTY_FUNCTION__;
    constexpr std::size_t at = f.find("T = ");
    if constexpr (at == std::string_view::npos) {
        return {};
    } else {
        constexpr std::size_t end = f.find_first_of(";]", at);
        return end == std::string_view::npos ? std::string_view{} : f.substr(at + 4, end - at - 4);
    }
}
// The last part of a spelled name of namespaces and a plain identifier; empty
// for anything else (templates, local or unnamed scopes), which the
// compilers spell otherwise than the demangler.
constexpr std::string_view PlainSpelledName(std::string_view spelled) {
    for (char c : spelled)
        if (!(c == ':' || c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return {};
    const std::size_t cut = spelled.rfind("::");
    return cut == std::string_view::npos ? spelled : spelled.substr(cut + 2);
}
}  // namespace detail

// PlainTypeName(typeid(T)), read at compile time where it can be (a start
// registers a few hundred types: demangling each name was a tenth of that).
template <class T>
std::string PlainTypeNameOf() {
    constexpr std::string_view plain = detail::PlainSpelledName(detail::SpelledTypeName<T>());
    if constexpr (!plain.empty()) return std::string(plain);
    else return PlainTypeName(typeid(T));
}

// Specialised (with a `static constexpr const char* value`) for a type that
// content files name otherwise than PlainTypeName would: an instance of a
// class template standing for a plain class, say.
template <class T>
struct ContentName {};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::uint32_t tag = 0;  // TypeTagOf the type (0: none)
    TypeKind kind = TypeKind::Other;
    // The object as a pointer to this type, or null if it is not one.
    void* (*cast)(Object*) = nullptr;
    std::function<std::unique_ptr<Object>()> create;  // null for abstract types
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<std::type_index> requires_;  // required sibling components
    unsigned hookMask = ~0u;                 // per-frame hooks a component type overrides
    // For the wrappers of content files (an object node, a component entry,
    // ...): what the JSON object looks like, for errors; an unknown key is
    // then reported with the list of keys. Empty for ordinary types.
    std::string shape;
    // For asset types whose files may be missing (sounds): makes a stand-in
    // for a reference to `name` that names no loaded asset, after reporting
    // it; null refuses the reference as usual.
    std::function<Object*(const std::string& name)> missingAsset;

    const FieldInfo* FindField(std::string_view field) const;
    // The method of that name; of overloads, the first that `fits` accepts
    // (else the first of the name).
    const MethodInfo* FindMethod(std::string_view method, const std::function<bool(const MethodInfo&)>& fits = {}) const;
};

}  // namespace Engine
