/*
 * Maps progress to an eased fraction. Evaluate handles the ends and passes only values strictly
 * between 0 and 1 to Curve, which picks the formula in double precision; the result is narrowed to
 * float at the end. The polynomial families share Power, and the bounce curves are all built from
 * OutBounce by mirroring and halving.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

#include "engine/reflect/Registry.h"

namespace Engine {

namespace {

constexpr double kPi = std::numbers::pi;
// Sets how far the back curves overshoot: with 1.70158, OutBack peaks at about 1.1 near t = 0.58.
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;

// Mode 0 eases in, 1 eases out, and any other value does both, joining two half-size curves at
// 0.5. For n = 2 the joined form gives 2 * 0.25^2 = 0.125 at t = 0.25 and 1 - 0.5^2 / 2 = 0.875 at
// t = 0.75.
double Power(int n, int mode, double t) {
    switch (mode) {
        case 0: return std::pow(t, n);
        case 1: return 1 - std::pow(1 - t, n);
        default: return t < 0.5 ? std::pow(2, n - 1) * std::pow(t, n) : 1 - std::pow(-2 * t + 2, n) / 2;
    }
}

// Four parabolas that meet at height 1. Since n equals d * d, the first reaches 1 at t = 1 / d;
// the next is centred on 1.5 / d, where it dips to 0.75, and is back at 1 at 2 / d. Changing one
// constant alone breaks these joins.
double OutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

double Curve(Ease ease, double t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return Power(2, 0, t);
        case Ease::OutQuad: return Power(2, 1, t);
        case Ease::InOutQuad: return Power(2, 2, t);
        case Ease::InCubic: return Power(3, 0, t);
        case Ease::OutCubic: return Power(3, 1, t);
        case Ease::InOutCubic: return Power(3, 2, t);
        case Ease::InQuart: return Power(4, 0, t);
        case Ease::OutQuart: return Power(4, 1, t);
        case Ease::InOutQuart: return Power(4, 2, t);
        case Ease::InQuint: return Power(5, 0, t);
        case Ease::OutQuint: return Power(5, 1, t);
        case Ease::InOutQuint: return Power(5, 2, t);
        case Ease::InExpo: return std::pow(2, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: return 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * std::pow(t - 1, 2);
        case Ease::InOutBack:
            return t < 0.5 ? (std::pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                           : (std::pow(2 * t - 2, 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
        case Ease::InElastic: return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * kPi / 3));
        // A sine with a period of 0.3 in t under a decaying power of two, swinging around 1: at t
        // = 0.3 it gives 1 - 0.125 = 0.875.
        case Ease::OutElastic: return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * kPi / 3)) + 1;
        case Ease::InOutElastic: {
            const double c = 2 * kPi / 4.5;
            return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c)) / 2
                           : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c)) / 2 + 1;
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        // Each half runs a full bounce at double speed and half height: t = 0.25 gives (1 -
        // OutBounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
        case Ease::InOutBounce: return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which then acts as Linear.
    return t;
}

}  // namespace

// Written as !(t > 0), the first test also catches NaN and returns 0 for it.
float Evaluate(Ease ease, float t) {
    // The end points are exact for every curve (expo and elastic only approach them).
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return static_cast<float>(Curve(ease, t));
}

}  // namespace Engine
