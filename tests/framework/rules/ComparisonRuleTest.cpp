/*
 * Checks rules that compare a reference with a stored value under one of six conditions, for
 * float, int and bool. The condition is read from the side of the reference: More holds when the
 * reference is greater than Value. Small concrete rules supply the reference, and a helper builds
 * one rule for each check and evaluates it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "framework/rules/ComparisonRule.h"

using Varrow::ComparisonRuleBase;
using Cond = ComparisonRuleBase::ComparisonCondition;

namespace {

// Concrete rules whose reference is set by the test.
struct FloatRule : Varrow::ComparisonRuleFloat {
    float reference = 0;
    // The base must be named: this Evaluate() hides the base overload that takes a reference.
    bool Evaluate() override { return ComparisonRuleFloat::Evaluate(reference); }
};
struct IntRule : Varrow::ComparisonRuleInt {
    int reference = 0;
    bool Evaluate() override { return ComparisonRuleInt::Evaluate(reference); }
};
struct BoolRule : Varrow::ComparisonRuleBool {
    bool reference = false;
    bool Evaluate() override { return ComparisonRuleBool::Evaluate(reference); }
};

// Rule is given by the caller and T is deduced, so value and reference must have the same type.
template <class Rule, class T>
bool Check(Cond condition, T value, T reference) {
    Rule rule;
    rule.Condition = condition;
    rule.Value = value;
    rule.reference = reference;
    return rule.Evaluate();
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(ComparisonRuleFloat, ComparesOnTheEdges) {
    struct Case {
        Cond condition;
        float value, reference;
        bool expected;
    };
    // 0.49999997f and 0.50000006f are the floats right next to 0.5, so a comparison with any
    // tolerance would fail here. The NaN rows differ from the built-in operators: Equals holds for
    // two NaNs, yet LessOrEqual for the same pair is false.
    const Case cases[] = {
        {Cond::Equals, 0.5f, 0.5f, true},         {Cond::NotEqual, 0.5f, 0.5f, false},
        {Cond::LessOrEqual, 0.5f, 0.5f, true},    {Cond::MoreOrEqual, 0.5f, 0.5f, true},
        {Cond::Less, 0.5f, 0.5f, false},          {Cond::More, 0.5f, 0.5f, false},
        {Cond::Less, 0.5f, 0.49999997f, true},    {Cond::More, 0.5f, 0.50000006f, true},
        {Cond::Equals, 0.0f, -0.0f, true},
        // Two NaNs are equal; every ordering with a NaN is false.
        {Cond::Equals, kNaN, kNaN, true},         {Cond::NotEqual, kNaN, kNaN, false},
        {Cond::Equals, kNaN, 1.0f, false},        {Cond::NotEqual, 1.0f, kNaN, true},
        {Cond::LessOrEqual, kNaN, kNaN, false},   {Cond::MoreOrEqual, kNaN, 1.0f, false},
        {Cond::Less, 1.0f, kNaN, false},          {Cond::More, kNaN, 1.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check<FloatRule>(c.condition, c.value, c.reference), c.expected)
            << "condition " << int(c.condition) << " value " << c.value << " reference " << c.reference;
}

TEST(ComparisonRuleInt, ComparesOnTheEdges) {
    EXPECT_TRUE(Check<IntRule>(Cond::LessOrEqual, 5, 5));
    // The value is 5 and the reference 4, and 4 <= 5 holds. Swapping the operands would turn this
    // and the next check around.
    EXPECT_TRUE(Check<IntRule>(Cond::LessOrEqual, 5, 4));
    EXPECT_FALSE(Check<IntRule>(Cond::LessOrEqual, 5, 6));
    EXPECT_TRUE(Check<IntRule>(Cond::MoreOrEqual, 5, 5));
    EXPECT_FALSE(Check<IntRule>(Cond::More, 5, 5));
    EXPECT_TRUE(Check<IntRule>(Cond::More, 5, 6));
    EXPECT_FALSE(Check<IntRule>(Cond::Less, 5, 5));
    // The smallest int is less than the largest. Comparing by subtraction would overflow here and
    // could give the wrong sign.
    EXPECT_TRUE(Check<IntRule>(Cond::Less, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()));
    EXPECT_TRUE(Check<IntRule>(Cond::Equals, -3, -3));
    EXPECT_TRUE(Check<IntRule>(Cond::NotEqual, -3, 3));
}

// LessOrEqual and MoreOrEqual are false even when both flags are equal, so they do not include
// Equals for bool.
TEST(ComparisonRuleBool, HasOnlyEqualityTheOrderingsAreAlwaysFalse) {
    for (bool v : {false, true})
        for (bool r : {false, true}) {
            EXPECT_EQ(Check<BoolRule>(Cond::Equals, v, r), v == r);
            EXPECT_EQ(Check<BoolRule>(Cond::NotEqual, v, r), v != r);
            for (Cond c : {Cond::Less, Cond::LessOrEqual, Cond::More, Cond::MoreOrEqual})
                EXPECT_FALSE(Check<BoolRule>(c, v, r)) << int(c) << " " << v << " " << r;
        }
}

TEST(ComparisonRuleBase, AStoredConditionOutsideTheEnumerationIsOutOfRange) {
    // A bad condition must throw, also for bool, where the valid orderings quietly return false.
    for (int bad : {6, -1}) {
        EXPECT_THROW(Check<FloatRule>(Cond(bad), 1.0f, 1.0f), std::out_of_range);
        EXPECT_THROW(Check<IntRule>(Cond(bad), 1, 1), std::out_of_range);
        EXPECT_THROW(Check<BoolRule>(Cond(bad), true, true), std::out_of_range);
    }
}

}  // namespace
