#include "engine/math/random.h"

#include <array>
#include <cmath>
#include <random>

#include "engine/math/mathf.h"

namespace engine {

namespace {

// xoshiro128** state; never all zero.
struct GeneratorState {
    std::array<std::uint32_t, 4> words{};
    bool isSeeded = false;
};

constinit GeneratorState generator;
constinit GeneratorState effectsGenerator;

// Keeps the effects' stream apart from the shared one seeded with the same number.
constexpr std::uint32_t kEffectsSeedSalt = 0x6A09E667u;

std::uint32_t SplitMix32(std::uint32_t& x) noexcept {
    std::uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

void Seed(GeneratorState& state, std::uint32_t seed) noexcept {
    // SplitMix spreads even neighbouring seeds over the whole state.
    for (auto& word : state.words) {
        word = SplitMix32(seed);
    }
    if (state.words == std::array<std::uint32_t, 4>{}) {
        state.words[0] = 1;
    }
    state.isSeeded = true;
}

constexpr std::uint32_t RotateLeft(std::uint32_t x, int k) noexcept {
    return (x << k) | (x >> (32 - k));
}

constexpr float kTwoPi = 6.28318530717958f;

std::uint32_t NextBits(GeneratorState& state) noexcept {
    if (!state.isSeeded) {
        Seed(state, std::random_device{}());
    }
    auto& s = state.words;
    const std::uint32_t result = RotateLeft(s[1] * 5u, 7) * 9u;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

// Uniform in [0, bound), without modulo bias; bound > 0.
std::uint32_t NextBelow(GeneratorState& state, std::uint64_t bound) noexcept {
    // Lemire's multiply-and-reject: the high word of bits * bound is uniform once the few low
    // words that would bias it are redrawn.
    std::uint64_t product = std::uint64_t{NextBits(state)} * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        const auto threshold = static_cast<std::uint32_t>((std::uint64_t{1} << 32) % bound);
        while (low < threshold) {
            product = std::uint64_t{NextBits(state)} * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

float UnitValue(GeneratorState& state) noexcept {
    constexpr std::uint64_t kSteps = std::uint64_t{1} << 24;
    return static_cast<float>(NextBelow(state, kSteps + 1)) / static_cast<float>(kSteps);
}

float FloatRange(GeneratorState& state, float minInclusive, float maxInclusive) noexcept {
    const float drawn = minInclusive + (maxInclusive - minInclusive) * UnitValue(state);
    // Rounding in the sum could step just outside the bounds; the ends are part of the range.
    return Mathf::Clamp(drawn, Mathf::Min(minInclusive, maxInclusive),
                        Mathf::Max(minInclusive, maxInclusive));
}

}  // namespace

void Random::InitState(int seed) noexcept {
    Seed(generator, static_cast<std::uint32_t>(seed));
    Seed(effectsGenerator, static_cast<std::uint32_t>(seed) ^ kEffectsSeedSalt);
}

int Random::Range(int minInclusive, int maxExclusive) noexcept {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const auto span = static_cast<std::uint64_t>(std::int64_t{maxExclusive} - minInclusive);
    return static_cast<int>(std::int64_t{minInclusive} + NextBelow(generator, span));
}

float Random::Range(float minInclusive, float maxInclusive) noexcept {
    return FloatRange(generator, minInclusive, maxInclusive);
}

float Random::value() noexcept {
    return UnitValue(generator);
}

Vector2 Random::insideUnitCircle() noexcept {
    // Rejection from the square keeps the density uniform; about 4 in 5 draws are kept.
    while (true) {
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Vector3 Random::insideUnitSphere() noexcept {
    while (true) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Vector3 Random::onUnitSphere() noexcept {
    // Uniform height and longitude give a uniform point on the sphere (Archimedes).
    const float height = Range(-1.0f, 1.0f);
    const float longitude = value() * kTwoPi;
    const float radius = std::sqrt(Mathf::Max(0.0f, 1.0f - height * height));
    return {radius * std::cos(longitude), height, radius * std::sin(longitude)};
}

Quaternion Random::rotation() noexcept {
    // Shoemake's uniform rotation from three uniform numbers.
    const float u1 = value();
    const float a = value() * kTwoPi;
    const float b = value() * kTwoPi;
    const float r1 = std::sqrt(1.0f - u1);
    const float r2 = std::sqrt(u1);
    return Quaternion{r1 * std::sin(a), r1 * std::cos(a), r2 * std::sin(b), r2 * std::cos(b)}.normalized();
}

float EffectsRandom::Range(float minInclusive, float maxInclusive) noexcept {
    return FloatRange(effectsGenerator, minInclusive, maxInclusive);
}

}  // namespace engine
