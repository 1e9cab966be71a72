#include "engine/graphics/smooth_noise.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/math/mathf.h"

namespace engine::SmoothNoise {
namespace {

// Rows of the noise plane for the three components: far apart, and off the
// integer lattice where every octave would pass through its grid points.
constexpr float kLineX = 11.37f;
constexpr float kLineY = 47.91f;
constexpr float kLineZ = 89.53f;

}  // namespace

float Fractal(float x, float y, int octaves, float lacunarity, float gain) noexcept {
    float sum = 0.0f;
    float amplitudes = 0.0f;
    float amplitude = 1.0f;
    float frequency = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * (Mathf::PerlinNoise(x * frequency, y * frequency) * 2.0f - 1.0f);
        amplitudes += amplitude;
        amplitude *= gain;
        frequency *= lacunarity;
    }
    return amplitudes > 0.0f ? sum / amplitudes : 0.0f;
}

Vector3 VectorAt(double time, float speed) noexcept {
    // The noise repeats every 256 units: wrap in double precision so that
    // long runs keep float resolution along the line.
    const auto t = static_cast<float>(std::fmod(time * 0.01 * static_cast<double>(speed), 256.0));
    return {Fractal(t, kLineX), Fractal(t, kLineY), Fractal(t, kLineZ)};
}

Vector3 Vector(float speed) noexcept {
    return VectorAt(Time::time(), speed);
}

}  // namespace engine::SmoothNoise
