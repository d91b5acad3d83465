/*
 * Checks effects that add to or multiply a property and can be taken off again, for int, float and
 * bool. Apply and Unapply return the new value, while the extension functions change a variable in
 * place. Unapply works from the current value alone, with no memory of the earlier one, so the
 * tests pin down where it restores the value and where it cannot: integer division, a factor of 0,
 * flags, and effects removed in another order.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "engine/testing/World.h"
#include "framework/FrameworkTestTypes.h"
#include "framework/rules/PropertyEffect.h"

using namespace Varrow;
using Kind = PropertyEffectTypes;

namespace {

// Effect is given by the caller; effects are applicable unless the last argument says otherwise.
template <class Effect, class T>
Effect MakeEffect(Kind kind, T value, bool applicable = true) {
    Effect e;
    e.Applicable = applicable;
    e.EffectType = kind;
    e.Value = value;
    return e;
}

TEST(PropertyEffectInt, AddsAndMultipliesAndTakesItOffAgain) {
    const auto times3 = MakeEffect<PropertyEffectInt>(Kind::Multiply, 3);
    EXPECT_EQ(times3.Apply(7), 21);
    // 22 / 3 is cut to 7, so Unapply is exact just for multiples of the factor, such as the 21
    // that Apply returned.
    EXPECT_EQ(times3.Unapply(22), 7) << "integer division";
    EXPECT_EQ(times3.Unapply(-22), -7) << "toward zero";
    const auto plus5 = MakeEffect<PropertyEffectInt>(Kind::Add, 5);
    EXPECT_EQ(plus5.Apply(-7), -2);
    EXPECT_EQ(plus5.Unapply(-2), -7);
}

TEST(PropertyEffectInt, EdgesOfIntegerArithmeticAreDefined) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Overflow of a plain signed addition is undefined in C++, so the effect has to wrap
    // explicitly: the largest int plus 1 becomes the smallest.
    EXPECT_EQ(MakeEffect<PropertyEffectInt>(Kind::Add, 1).Apply(kMax), kMin) << "wraps";
    EXPECT_EQ(MakeEffect<PropertyEffectInt>(Kind::Add, 1).Unapply(kMin), kMax);
    // Twice 2147483647 is 4294967294, which wraps to -2 in 32 bits.
    EXPECT_EQ(MakeEffect<PropertyEffectInt>(Kind::Multiply, 2).Apply(kMax), -2);
    // The true quotient, 2147483648, does not fit an int. A plain division is undefined here and
    // can stop the program, so this case needs its own handling.
    EXPECT_EQ(MakeEffect<PropertyEffectInt>(Kind::Multiply, -1).Unapply(kMin), kMin);
    // A multiplication by 0 cannot be taken back: the value stays.
    EXPECT_EQ(MakeEffect<PropertyEffectInt>(Kind::Multiply, 0).Apply(9), 0);
    EXPECT_EQ(MakeEffect<PropertyEffectInt>(Kind::Multiply, 0).Unapply(9), 9);
}

TEST(PropertyEffectFloat, AddsAndMultipliesAndTakesItOffAgain) {
    const auto half = MakeEffect<PropertyEffectFloat>(Kind::Multiply, 0.5f);
    // 0.5 and 0.25 are exact in binary, so the round trips lose nothing.
    EXPECT_FLOAT_EQ(half.Apply(3), 1.5f);
    EXPECT_FLOAT_EQ(half.Unapply(1.5f), 3);
    const auto plus = MakeEffect<PropertyEffectFloat>(Kind::Add, 0.25f);
    EXPECT_FLOAT_EQ(plus.Apply(1), 1.25f);
    EXPECT_FLOAT_EQ(plus.Unapply(1.25f), 1);
}

// For flags Add acts as "or" and Multiply as "and". An effect that can change the flag is taken
// off by assuming that it did.
TEST(PropertyEffectBool, OrAndAndTakenOffAgain) {
    const auto orTrue = MakeEffect<PropertyEffectBool>(Kind::Add, true);
    EXPECT_TRUE(orTrue.Apply(false));
    // The flag may have been true before the effect, but that is not recorded, so the result is
    // false.
    EXPECT_FALSE(orTrue.Unapply(true));
    // "or false" and "and true" are neutral, so both directions return the input.
    const auto orFalse = MakeEffect<PropertyEffectBool>(Kind::Add, false);
    for (bool x : {false, true}) {
        EXPECT_EQ(orFalse.Apply(x), x);
        EXPECT_EQ(orFalse.Unapply(x), x);
    }
    const auto andFalse = MakeEffect<PropertyEffectBool>(Kind::Multiply, false);
    EXPECT_FALSE(andFalse.Apply(true));
    // The mirror case: "and false" is assumed to have cleared a flag that was set.
    EXPECT_TRUE(andFalse.Unapply(false));
    const auto andTrue = MakeEffect<PropertyEffectBool>(Kind::Multiply, true);
    for (bool x : {false, true}) {
        EXPECT_EQ(andTrue.Apply(x), x);
        EXPECT_EQ(andTrue.Unapply(x), x);
    }
}

TEST(PropertyEffect, NotApplicableReturnsItsInputEvenWithABadTypeAndABadTypeOtherwiseIsOutOfRange) {
    // Applicable is tested before the type, so a bad type in a switched-off effect does no harm;
    // the same type throws once the effect applies.
    const auto offInt = MakeEffect<PropertyEffectInt>(Kind(7), 3, false);
    const auto offFloat = MakeEffect<PropertyEffectFloat>(Kind(7), 3.0f, false);
    const auto offBool = MakeEffect<PropertyEffectBool>(Kind(7), true, false);
    EXPECT_EQ(offInt.Apply(4), 4);
    EXPECT_EQ(offInt.Unapply(4), 4);
    EXPECT_EQ(offFloat.Apply(4), 4);
    EXPECT_EQ(offFloat.Unapply(4), 4);
    EXPECT_FALSE(offBool.Apply(false));
    EXPECT_TRUE(offBool.Unapply(true));
    EXPECT_THROW(MakeEffect<PropertyEffectInt>(Kind(7), 3).Apply(4), std::out_of_range);
    EXPECT_THROW(MakeEffect<PropertyEffectFloat>(Kind(-1), 3.0f).Unapply(4), std::out_of_range);
    EXPECT_THROW(MakeEffect<PropertyEffectBool>(Kind(2), true).Apply(true), std::out_of_range);
}

TEST(PropertyEffectExtentions, EffectsTakenOffInAnotherOrderRestoreTheValueOnlyWhenTheyCommute) {
    // Additions commute: any order of taking them off restores the value.
    int gold = 100;
    const auto bonus = MakeEffect<PropertyEffectInt>(Kind::Add, 15);
    const auto malus = MakeEffect<PropertyEffectInt>(Kind::Add, -40);
    PropertyEffectExtentions::ApplyEffect(gold, bonus);
    PropertyEffectExtentions::ApplyEffect(gold, malus);
    // 100 + 15 - 40 = 75. Taking off the bonus first gives 60, and taking off the malus then adds
    // 40 back to reach 100.
    EXPECT_EQ(gold, 75);
    PropertyEffectExtentions::UnapplyEffect(gold, bonus);
    PropertyEffectExtentions::UnapplyEffect(gold, malus);
    EXPECT_EQ(gold, 100);

    // An addition and a multiplication: taken off in reverse order they restore
    // the value; in the order they were added they do not.
    const auto plus = MakeEffect<PropertyEffectFloat>(Kind::Add, 2.0f);
    const auto twice = MakeEffect<PropertyEffectFloat>(Kind::Multiply, 2.0f);
    float speed = 3;
    PropertyEffectExtentions::ApplyEffect(speed, plus);
    PropertyEffectExtentions::ApplyEffect(speed, twice);
    EXPECT_FLOAT_EQ(speed, 10);
    // From (3 + 2) * 2 = 10, the reverse order gives 10 / 2 - 2 = 3. The order of adding gives (10
    // - 2) / 2 = 4.
    float reversed = speed, same = speed;
    PropertyEffectExtentions::UnapplyEffect(reversed, twice);
    PropertyEffectExtentions::UnapplyEffect(reversed, plus);
    EXPECT_FLOAT_EQ(reversed, 3);
    PropertyEffectExtentions::UnapplyEffect(same, plus);
    PropertyEffectExtentions::UnapplyEffect(same, twice);
    EXPECT_FLOAT_EQ(same, 4);

    // Flags: an "or" effect taken off clears the flag even if another "or" set it too.
    bool shielded = false;
    const auto potion = MakeEffect<PropertyEffectBool>(Kind::Add, true);
    const auto armour = MakeEffect<PropertyEffectBool>(Kind::Add, true);
    PropertyEffectExtentions::ApplyEffect(shielded, potion);
    PropertyEffectExtentions::ApplyEffect(shielded, armour);
    PropertyEffectExtentions::UnapplyEffect(shielded, potion);
    EXPECT_FALSE(shielded);
}

TEST(PropertyEffect, ReadsFromContentByEnumerationNames) {
    // The world registers the rule types, which have to be known before the effect is read by
    // field and enumeration names.
    Engine::Testing::World world({.registerTypes = [](Engine::Registry& r) { FrameworkTests::RegisterRules(r); }});
    PropertyEffectFloat effect;
    Engine::ReadContext ctx("<test>");
    Engine::ReadValue(Engine::Json::parse(R"({"Applicable": true, "EffectType": "Multiply", "Value": 1.5})"), effect, ctx);
    EXPECT_TRUE(effect.Applicable);
    EXPECT_EQ(effect.EffectType, Kind::Multiply);
    // 2 * 1.5 = 3 shows that the type and the value read from the JSON are both in use.
    EXPECT_FLOAT_EQ(effect.Apply(2), 3);
}

}  // namespace
