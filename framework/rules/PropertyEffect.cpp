/*
 * Applies a stored Add or Multiply effect to an int, float or bool, and Unapply runs the opposite
 * operation. An effect that is not Applicable returns its input untouched, before EffectType is
 * even looked at. Otherwise an EffectType outside the enumeration ends in ThrowBadEffectType.
 */
#include "framework/rules/PropertyEffect.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace Varrow {

template <class T>
void PropertyEffect<T>::ThrowBadEffectType() const {
    throw std::out_of_range("EffectType: " + std::to_string(static_cast<std::int32_t>(EffectType)) +
                            " is not a PropertyEffectTypes (0 or 1)");
}
// The member above is defined in this source file, so other files can link only to the value types
// instantiated here; a new value type needs its own line.
template class PropertyEffect<std::int32_t>;
template class PropertyEffect<float>;
template class PropertyEffect<bool>;

namespace {
// Two's complement arithmetic that wraps instead of overflowing.
std::int32_t Wrap(std::uint32_t v) { return static_cast<std::int32_t>(v); }
// Signed overflow is undefined in C++, while unsigned arithmetic wraps: 2147483647 + 1 comes back
// as -2147483648.
std::uint32_t U(std::int32_t v) { return static_cast<std::uint32_t>(v); }
}  // namespace

std::int32_t PropertyEffectInt::Apply(std::int32_t initialValue) const {
    if (!Applicable) return initialValue;
    switch (EffectType) {
        case PropertyEffectTypes::Add: return Wrap(U(initialValue) + U(Value));
        case PropertyEffectTypes::Multiply: return Wrap(U(initialValue) * U(Value));
    }
    ThrowBadEffectType();
}

std::int32_t PropertyEffectInt::Unapply(std::int32_t initialValue) const {
    if (!Applicable) return initialValue;
    switch (EffectType) {
        case PropertyEffectTypes::Add: return Wrap(U(initialValue) - U(Value));
        case PropertyEffectTypes::Multiply:
            // Guards the integer division below; a product with 0 has lost its input anyway, so
            // the value stays as it is.
            if (Value == 0) return initialValue;
            if (Value == -1) return Wrap(0u - U(initialValue));  // INT_MIN / -1 wraps to INT_MIN
            // Division truncates toward zero: 15 / 3 restores 5, but 7 / 2 gives 3.
            return initialValue / Value;
    }
    ThrowBadEffectType();
}

float PropertyEffectFloat::Apply(float initialValue) const {
    if (!Applicable) return initialValue;
    switch (EffectType) {
        case PropertyEffectTypes::Add: return Value + initialValue;
        case PropertyEffectTypes::Multiply: return Value * initialValue;
    }
    ThrowBadEffectType();
}

float PropertyEffectFloat::Unapply(float initialValue) const {
    if (!Applicable) return initialValue;
    switch (EffectType) {
        case PropertyEffectTypes::Add: return initialValue - Value;
        case PropertyEffectTypes::Multiply: return initialValue / Value;
    }
    ThrowBadEffectType();
}

bool PropertyEffectBool::Apply(bool initialValue) const {
    if (!Applicable) return initialValue;
    switch (EffectType) {
        // For bools Add is a logical or and Multiply a logical and.
        case PropertyEffectTypes::Add: return initialValue || Value;
        case PropertyEffectTypes::Multiply: return initialValue && Value;
    }
    ThrowBadEffectType();
}

bool PropertyEffectBool::Unapply(bool initialValue) const {
    if (!Applicable) return initialValue;
    switch (EffectType) {
        // When Value is true, Apply gives true for either input, so the original can't be
        // recovered and the result here is false. When Value is false the input passes through.
        // Multiply mirrors this: a false Value gives true.
        case PropertyEffectTypes::Add: return initialValue && !Value;
        case PropertyEffectTypes::Multiply: return initialValue || !Value;
    }
    ThrowBadEffectType();
}

}  // namespace Varrow
