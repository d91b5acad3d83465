/*
 * Four 32-bit words, shared by the whole process, hold the state that NextUInt advances and every
 * other draw reads through it. All callers consume one sequence, so an extra draw shifts the
 * results after it; InitState restarts the sequence from a seed.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace Engine {

namespace {
std::uint32_t g_randomState[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint32_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return std::uint32_t((z ^ (z >> 31)) >> 16);
}
}  // namespace

void Random::InitState(std::uint32_t seed) {
    std::uint64_t x = seed;
    for (auto& s : g_randomState) s = SplitMix(x);
}

std::uint32_t Random::NextUInt() {
    const std::uint32_t result = Rotl(g_randomState[1] * 5, 7) * 9;
    // Saved before the XORs below change word 1, as the step mixes in its old value.
    const std::uint32_t t = g_randomState[1] << 9;
    g_randomState[2] ^= g_randomState[0];
    g_randomState[3] ^= g_randomState[1];
    g_randomState[1] ^= g_randomState[2];
    g_randomState[0] ^= g_randomState[3];
    g_randomState[2] ^= t;
    g_randomState[3] = Rotl(g_randomState[3], 11);
    return result;
}

// 24 bits fit a float exactly: 0 gives 0 and 16777215 gives 1.
float Random::Value() { return float(NextUInt() >> 8) / float((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened because INT_MAX - INT_MIN overflows int; -2 and 3 give a span of 5, hence -2 to 2.
    const std::uint64_t span = std::uint64_t(std::int64_t(max) - min);
    return int(std::int64_t(min) + std::int64_t(NextUInt() % span));
}

Vector2 Random::InsideUnitCircle() {
    // The square root of a uniform radius spreads points evenly over the area.
    const float r = std::sqrt(Value());
    const float a = 6.28318530718f * Value();
    return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace Engine
