#pragma once
// Smooth noise for hand-held camera motion: fractal noise built from the 2-D
// Perlin noise of Mathf (which the sway samples directly along time), and a
// vector of it drifting along game time.
//
// Fractal noise sums octaves of centred Perlin noise, each at `lacunarity`
// times the frequency and `gain` times the amplitude of the one before, and
// divides by the sum of the amplitudes: the result stays in [-1, 1] and is
// about 0 on average. Deterministic and pure; any thread may call it.

#include "engine/math/vector3.h"

namespace engine::SmoothNoise {

inline constexpr int kDefaultOctaves = 4;

[[nodiscard]] float Fractal(float x, float y, int octaves = kDefaultOctaves, float lacunarity = 2.0f,
                            float gain = 0.5f) noexcept;

// Three fractal noise lines sampled at `time` × 0.01 × `speed` (each component
// on its own line), so the vector drifts smoothly within about ±1.
[[nodiscard]] Vector3 VectorAt(double time, float speed) noexcept;
// The same at the engine's scaled game time.
[[nodiscard]] Vector3 Vector(float speed) noexcept;

}  // namespace engine::SmoothNoise
