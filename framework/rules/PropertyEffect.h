#pragma once
// Property effects: a stored operand that adds to or multiplies a number or
// flag (Apply), and can be taken off again (Unapply).
//
//   form    Apply Add     Apply Multiply   Unapply Add        Unapply Multiply
//   int     x + v         x * v            x - v              x / v (toward zero)
//   float   v + x         v * x            x - v              x / v
//   bool    x || v        x && v           x && !v            x || !v
//
// An effect that is not Applicable returns its input from both. A stored
// EffectType outside the enumeration throws std::out_of_range. Integer
// arithmetic wraps on overflow; an integer Unapply of Multiply by 0 returns
// its input unchanged (a multiplication by 0 cannot be taken back).

#include <cstdint>

#include "engine/reflect/EnumInfo.h"

namespace Varrow {

enum class PropertyEffectTypes : std::int32_t {
    Add = 0,       // "Add (+, or)"
    Multiply = 1,  // "Multiply (*, and)"
};
constexpr auto EnumMembers(PropertyEffectTypes) {
    using P = PropertyEffectTypes;
    return std::to_array<Engine::EnumMember<P>>({{"Add", P::Add}, {"Multiply", P::Multiply}});
}

template <class T>
class PropertyEffect {
public:
    bool Applicable = false;
    PropertyEffectTypes EffectType = PropertyEffectTypes::Add;
    T Value{};

    virtual ~PropertyEffect() = default;
    virtual T Apply(T initialValue) const = 0;
    virtual T Unapply(T initialValue) const = 0;

    template <class B>
    static void Describe(B& t) {
        t.Field("Applicable", &PropertyEffect::Applicable);
        t.Field("EffectType", &PropertyEffect::EffectType);
        t.Field("Value", &PropertyEffect::Value);
    }

protected:
    [[noreturn]] void ThrowBadEffectType() const;
};

class PropertyEffectInt : public PropertyEffect<std::int32_t> {
public:
    std::int32_t Apply(std::int32_t initialValue) const override;
    std::int32_t Unapply(std::int32_t initialValue) const override;
};

class PropertyEffectFloat : public PropertyEffect<float> {
public:
    float Apply(float initialValue) const override;
    float Unapply(float initialValue) const override;
};

class PropertyEffectBool : public PropertyEffect<bool> {
public:
    bool Apply(bool initialValue) const override;
    bool Unapply(bool initialValue) const override;
};

// Applies or takes off an effect on a variable in place.
class PropertyEffectExtentions {
public:
    PropertyEffectExtentions() = delete;
    static void ApplyEffect(std::int32_t& target, const PropertyEffectInt& effect) { target = effect.Apply(target); }
    static void UnapplyEffect(std::int32_t& target, const PropertyEffectInt& effect) { target = effect.Unapply(target); }
    static void ApplyEffect(float& target, const PropertyEffectFloat& effect) { target = effect.Apply(target); }
    static void UnapplyEffect(float& target, const PropertyEffectFloat& effect) { target = effect.Unapply(target); }
    static void ApplyEffect(bool& target, const PropertyEffectBool& effect) { target = effect.Apply(target); }
    static void UnapplyEffect(bool& target, const PropertyEffectBool& effect) { target = effect.Unapply(target); }
};

}  // namespace Varrow
