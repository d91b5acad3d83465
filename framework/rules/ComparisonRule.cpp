/*
 * Evaluates a reference value against the stored Value with the operator held in Condition. Each
 * typed Evaluate is one switch whose cases all return, so only a number outside the enumeration
 * reaches ThrowBadCondition, which never returns and so stands in for a final return.
 */
#include "framework/rules/ComparisonRule.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Varrow {

void ComparisonRuleBase::ThrowBadCondition() const {
    throw std::out_of_range("Condition: " + std::to_string(static_cast<std::int32_t>(Condition)) +
                            " is not a ComparisonCondition (0 to 5)");
}

bool ComparisonRuleFloat::Evaluate(float reference) const {
    // NaN never equals itself under ==, hence the explicit test. With NaN on both sides Equals is
    // true and NotEqual false, yet LessOrEqual and MoreOrEqual are false because they don't use
    // this flag.
    const bool equal = reference == Value || (std::isnan(reference) && std::isnan(Value));
    switch (Condition) {
        case ComparisonCondition::Equals: return equal;
        case ComparisonCondition::NotEqual: return !equal;
        case ComparisonCondition::Less: return reference < Value;
        case ComparisonCondition::LessOrEqual: return reference <= Value;
        case ComparisonCondition::More: return reference > Value;
        case ComparisonCondition::MoreOrEqual: return reference >= Value;
    }
    ThrowBadCondition();
}

bool ComparisonRuleInt::Evaluate(std::int32_t reference) const {
    switch (Condition) {
        case ComparisonCondition::Equals: return reference == Value;
        case ComparisonCondition::NotEqual: return reference != Value;
        case ComparisonCondition::Less: return reference < Value;
        case ComparisonCondition::LessOrEqual: return reference <= Value;
        case ComparisonCondition::More: return reference > Value;
        case ComparisonCondition::MoreOrEqual: return reference >= Value;
    }
    ThrowBadCondition();
}

bool ComparisonRuleBool::Evaluate(bool reference) const {
    switch (Condition) {
        case ComparisonCondition::Equals: return reference == Value;
        case ComparisonCondition::NotEqual: return reference != Value;
        // Spelled out instead of a default, so that a bad number still reaches the throw.
        // MoreOrEqual is false even for true against true.
        case ComparisonCondition::Less:
        case ComparisonCondition::LessOrEqual:
        case ComparisonCondition::More:
        case ComparisonCondition::MoreOrEqual: return false;
    }
    ThrowBadCondition();
}

}  // namespace Varrow
