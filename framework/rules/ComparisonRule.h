#pragma once
// Comparison rules: a stored operator and value that test a reference value.
// A concrete rule derives from the float, int or bool form, fetches its own
// reference in Evaluate() and returns Evaluate(reference):
//
//   struct EnoughHealth : Varrow::ComparisonRuleFloat {
//       bool Evaluate() override { return ComparisonRuleFloat::Evaluate(player->Health()); }
//   };
//
// Float equality counts two NaNs as equal; ordering tests with a NaN are
// false. Bool has only Equals and NotEqual; the ordering tests give false.
// A stored condition outside the enumeration throws std::out_of_range.

#include <cstdint>

#include "engine/reflect/EnumInfo.h"

namespace Varrow {

class ComparisonRuleBase {
public:
    enum class ComparisonCondition : std::int32_t {
        Equals = 0,
        NotEqual = 1,
        Less = 2,
        LessOrEqual = 3,
        More = 4,
        MoreOrEqual = 5
    };
    friend constexpr auto EnumMembers(ComparisonCondition) {
        using C = ComparisonCondition;
        return std::to_array<Engine::EnumMember<C>>({{"Equals", C::Equals}, {"NotEqual", C::NotEqual}, {"Less", C::Less},
                                                     {"LessOrEqual", C::LessOrEqual}, {"More", C::More},
                                                     {"MoreOrEqual", C::MoreOrEqual}});
    }

    ComparisonCondition Condition = ComparisonCondition::Equals;

    virtual ~ComparisonRuleBase() = default;
    virtual bool Evaluate() = 0;

    template <class B>
    static void Describe(B& t) {
        t.Field("Condition", &ComparisonRuleBase::Condition);
    }

protected:
    [[noreturn]] void ThrowBadCondition() const;
};

class ComparisonRuleFloat : public ComparisonRuleBase {
public:
    float Value = 0;
    using ComparisonRuleBase::Evaluate;

    template <class B>
    static void Describe(B& t) {
        ComparisonRuleBase::Describe(t);
        t.Field("Value", &ComparisonRuleFloat::Value);
    }

protected:
    bool Evaluate(float reference) const;
};

class ComparisonRuleInt : public ComparisonRuleBase {
public:
    std::int32_t Value = 0;
    using ComparisonRuleBase::Evaluate;

    template <class B>
    static void Describe(B& t) {
        ComparisonRuleBase::Describe(t);
        t.Field("Value", &ComparisonRuleInt::Value);
    }

protected:
    bool Evaluate(std::int32_t reference) const;
};

class ComparisonRuleBool : public ComparisonRuleBase {
public:
    bool Value = false;
    using ComparisonRuleBase::Evaluate;

    template <class B>
    static void Describe(B& t) {
        ComparisonRuleBase::Describe(t);
        t.Field("Value", &ComparisonRuleBool::Value);
    }

protected:
    bool Evaluate(bool reference) const;
};

}  // namespace Varrow
