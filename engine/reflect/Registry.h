#pragma once
// The registry of a running engine: every component type, data-asset type,
// struct, enum and start-up hook, listed explicitly, one line each, by the
// registration list of each layer (engine/, framework/ and game/Register.cpp).
// Names come from the C++ type (PlainTypeName: "SuperTimer" for
// Varrow::SuperTimer); an enum's member names come from the EnumMembers
// function declared next to it.

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/HookMask.h"

namespace Engine {

class Component;
class DataAsset;
class SceneObject;

enum class StartupPhase { CodeLoaded, BeforeSplash, BeforeFirstScene };

struct StartupHook {
    StartupPhase phase;
    std::string name;
    std::function<void()> run;
};

class Registry {
public:
    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // The registry of the running engine. An empty one exists before any runs.
    static Registry& Current() { return s_current ? *s_current : Empty(); }
    static void SetCurrent(Registry* registry);

    // Registers T under its plain C++ name (or its ContentName) and runs
    // T::Describe if T has one.
    template <class T>
    TypeInfo& Type() {
        auto info = std::make_unique<TypeInfo>();
        if constexpr (requires { ContentName<T>::value; }) info->name = ContentName<T>::value;
        else info->name = PlainTypeNameOf<T>();
        info->type = typeid(T);
        info->tag = TypeTagOf<T>();
        if constexpr (std::is_base_of_v<Object, T>) {
            info->cast = &CastTo<T>;
            if constexpr (std::is_base_of_v<Component, T>) {
                info->kind = TypeKind::Component;
                info->hookMask = ComponentHookMask<T>();
            }
            else if constexpr (std::is_base_of_v<DataAsset, T>) info->kind = TypeKind::DataAsset;
            else if constexpr (std::is_base_of_v<SceneObject, T>) info->kind = TypeKind::SceneObject;
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
                info->create = [] { return std::unique_ptr<Object>(new T()); };
        } else {
            info->kind = TypeKind::Struct;
        }
        TypeBuilder<T> builder(*info);
        if constexpr (requires(TypeBuilder<T>& b) { T::Describe(b); }) T::Describe(builder);
        return Add(std::move(info));
    }

    // Registers E with the members listed by `EnumMembers(E)`, a function
    // next to the enum's definition (found by argument-dependent lookup; a
    // friend for an enum nested in a class):
    //   constexpr auto EnumMembers(Ease) { return std::to_array<std::pair<const char*, Ease>>({...}); }
    template <class E>
    void Enum() {
        const auto members = EnumMembers(E{});
        AddEnum<E>(members.begin(), members.end());
    }
    // Registers E with the members given here (types local to one test).
    template <class E>
    void Enum(std::initializer_list<std::pair<const char*, E>> members) {
        AddEnum<E>(members.begin(), members.end());
    }

    // A start-up hook named "<T>.<member>", e.g. "GameDataLibrary.Instance".
    template <class T>
    void Hook(StartupPhase phase, std::string_view member, std::function<void()> run) {
        // The name is joined out of line: GCC 12 at -O2 warns (array-bounds) on an inlined join.
        AddStartupHook(phase, PlainTypeNameOf<T>(), member, std::move(run));
    }
    void AddStartupHook(StartupPhase phase, std::string name, std::function<void()> run);
    void AddStartupHook(StartupPhase phase, std::string_view type, std::string_view member, std::function<void()> run);
    const std::vector<StartupHook>& StartupHooks() const { return _hooks; }

    const TypeInfo* Find(std::type_index type) const;
    // By the tag of a type (Object::DynamicTypeTag): an index, no hashing.
    const TypeInfo* FindByTag(std::uint32_t tag) const { return tag < _byTag.size() ? _byTag[tag] : nullptr; }
    const TypeInfo* Find(std::string_view name) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    std::vector<const TypeInfo*> Types() const;

private:
    static Registry& Empty();
    static inline Registry* s_current = nullptr;
    TypeInfo& Add(std::unique_ptr<TypeInfo> info);
    template <class E, class It>
    void AddEnum(It begin, It end) {
        EnumInfo<E>::members.clear();
        for (It it = begin; it != end; ++it) EnumInfo<E>::members.emplace_back(it->first, it->second);
        _enums.push_back(PlainTypeNameOf<E>());
    }

    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::unordered_map<std::type_index, TypeInfo*> _byType;
    std::vector<TypeInfo*> _byTag;
    std::map<std::string, TypeInfo*, std::less<>> _byName;
    std::vector<std::string> _enums;
    std::vector<StartupHook> _hooks;
};

}  // namespace Engine
