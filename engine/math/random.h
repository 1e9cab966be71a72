#pragma once
// The game's shared random source: one generator behind static calls, as the game draws
// from it everywhere. Main thread only; nothing here is synchronised.
//
// Until InitState is called the generator is seeded from the system's entropy on first use,
// so runs differ; InitState(seed) makes every later draw a fixed sequence, the same on every
// build and platform (the generator and all mappings are our own, not the standard library's
// distributions).
//
// EffectsRandom is a second generator for effects that only change what is drawn (a flash's size
// and turn): InitState seeds it too, from the same seed, so those effects are reproducible as well,
// yet their draws never move the shared sequence that decides play.

#include <cstdint>
#include <type_traits>

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

namespace detail {
// Bounds of which at least one is floating-point, other than the plain (float, float).
template <typename A, typename B>
concept BothFloat = std::is_same_v<A, float> && std::is_same_v<B, float>;
template <typename A, typename B>
concept FloatBounds = Mathf::Number<A> && Mathf::Number<B> &&
    std::is_floating_point_v<std::common_type_t<A, B>> && !BothFloat<A, B>;
}  // namespace detail

class Random {
public:  // seeding
    static void InitState(int seed) noexcept;

public:  // draws
    // Uniform in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    [[nodiscard]] static int Range(int minInclusive, int maxExclusive) noexcept;
    // Uniform in [minInclusive, maxInclusive], both ends reachable; the bounds may come in
    // either order.
    [[nodiscard]] static float Range(float minInclusive, float maxInclusive) noexcept;
    // Any other mix with a floating-point bound, such as Range(0.5f, 1), is the float range.
    template <typename A, typename B>
    requires detail::FloatBounds<A, B>
    [[nodiscard]] static float Range(A minInclusive, B maxInclusive) noexcept {
        return Range(static_cast<float>(minInclusive), static_cast<float>(maxInclusive));
    }
    // Uniform in [0, 1], 1 included: one of the 2^24 + 1 values k / 2^24.
    [[nodiscard]] static float value() noexcept;
    [[nodiscard]] static Vector2 insideUnitCircle() noexcept;
    [[nodiscard]] static Vector3 insideUnitSphere() noexcept;
    [[nodiscard]] static Vector3 onUnitSphere() noexcept;
    // Uniformly distributed over all rotations.
    [[nodiscard]] static Quaternion rotation() noexcept;
};

class EffectsRandom {
public:  // draws
    // Uniform in [minInclusive, maxInclusive], both ends reachable, as Random::Range.
    [[nodiscard]] static float Range(float minInclusive, float maxInclusive) noexcept;
};

}  // namespace engine
