/*
 * Hands the registry one table of names and values for each of four enumerations, keyed by a type
 * name string. The strings are written by hand, so renaming an enumerator leaves its registered
 * name as it was, and a new enumerator stays out of the table until a pair is added.
 */
#include "framework/rules/RegisterRules.h"

#include "engine/reflect/Registry.h"
#include "framework/rules/ComparisonRule.h"
#include "framework/rules/ComponentSearchRule.h"
#include "framework/rules/PropertyEffect.h"

namespace Varrow {

void RegisterRules(Engine::Registry& registry) {
    using C = ComparisonRuleBase::ComparisonCondition;
    registry.Enum<C>("ComparisonRuleBase.ComparisonCondition",
                     {{"Equals", C::Equals}, {"NotEqual", C::NotEqual}, {"Less", C::Less}, {"LessOrEqual", C::LessOrEqual},
                      {"More", C::More}, {"MoreOrEqual", C::MoreOrEqual}});
    using T = ComponentSearchRule::SearchType;
    registry.Enum<T>("ComponentSearchRule.SearchType",
                     {{"ByObjectName", T::ByObjectName}, {"ByObjectTag", T::ByObjectTag}, {"ByClassName", T::ByClassName}});
    using S = ComponentSearchRule::SearchCondition;
    registry.Enum<S>("ComponentSearchRule.SearchCondition", {{"Equals", S::Equals},
                                                             {"StartsWith", S::StartsWith},
                                                             {"EndsWith", S::EndsWith},
                                                             {"Contains", S::Contains}});
    // The same pairs stand in EnumMembers beside the enumeration, so a change to one list has to
    // be made in the other.
    registry.Enum<PropertyEffectTypes>("PropertyEffectTypes",
                                       {{"Add", PropertyEffectTypes::Add}, {"Multiply", PropertyEffectTypes::Multiply}});
}

}  // namespace Varrow
