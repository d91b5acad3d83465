#pragma once
// ComponentSearchRule: tests a component by its object's name, its object's
// tag or its own class name against a text (equals, starts with, ends with,
// contains), ignoring case.
//
// A missing component (null or destroyed) never matches; a blank Value
// matches every live component. A stored Type or Condition outside its
// enumeration throws std::out_of_range.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/reflect/EnumInfo.h"
#include "engine/scene/Component.h"

namespace Varrow {

class ComponentSearchRule {
public:
    enum class SearchType : std::int32_t { ByObjectName = 0, ByObjectTag = 1, ByClassName = 2 };
    friend constexpr auto EnumMembers(SearchType) {
        using T = SearchType;
        return std::to_array<Engine::EnumMember<T>>(
            {{"ByObjectName", T::ByObjectName}, {"ByObjectTag", T::ByObjectTag}, {"ByClassName", T::ByClassName}});
    }
    enum class SearchCondition : std::int32_t { Equals = 0, StartsWith = 1, EndsWith = 2, Contains = 3 };
    friend constexpr auto EnumMembers(SearchCondition) {
        using S = SearchCondition;
        return std::to_array<Engine::EnumMember<S>>(
            {{"Equals", S::Equals}, {"StartsWith", S::StartsWith}, {"EndsWith", S::EndsWith}, {"Contains", S::Contains}});
    }

    SearchType Type = SearchType::ByObjectName;
    SearchCondition Condition = SearchCondition::Equals;
    std::string Value;

    ComponentSearchRule() = default;
    ComponentSearchRule(std::string value, SearchCondition condition, SearchType type)
        : Type(type), Condition(condition), Value(std::move(value)) {}

    bool Evaluate(const Engine::Component* component) const;
    bool Evaluate(const Engine::Ref<Engine::Component>& component) const;

    // The short class name of the component's type: its registered name, or
    // the C++ name without namespaces.
    static std::string ClassName(const Engine::Component& component);

    template <class B>
    static void Describe(B& t) {
        t.Field("Type", &ComponentSearchRule::Type);
        t.Field("Condition", &ComponentSearchRule::Condition);
        t.Field("Value", &ComponentSearchRule::Value);
    }
};

// Case-insensitive comparisons by simple Unicode case folding (ASCII, Latin-1,
// Latin Extended-A, Greek and Cyrillic letters) of UTF-8 texts.
std::string FoldCase(std::string_view text);

}  // namespace Varrow
