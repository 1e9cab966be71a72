/*
 * Tests the fractal noise and the drifting vector built on it by their properties: range, spread,
 * continuity and dependence on time. Only the single-octave case is compared with exact values,
 * those of the engine's Perlin noise. VectorAt takes the time as an argument, while Vector reads
 * the engine clock, so only the last test needs a running engine.
 */
#include "engine/graphics/smooth_noise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "tests/engine/graphics/graphics_fixture.h"

namespace enginetest {
namespace {

namespace SmoothNoise = engine::SmoothNoise;

TEST(SmoothNoiseTest, OneOctaveIsCentredPerlinNoise) {
    const float points[][2] = {{0.3f, 11.37f}, {5.5f, 0.25f}, {-3.7f, 2.2f}, {100.1f, 47.9f}};
    for (const auto& p : points) {
        // Doubling and subtracting 1 moves Perlin noise from around 0.5 to around 0: a value of
        // 0.75 becomes 0.5.
        EXPECT_FLOAT_EQ(SmoothNoise::Fractal(p[0], p[1], 1), engine::Mathf::PerlinNoise(p[0], p[1]) * 2 - 1);
    }
}

TEST(SmoothNoiseTest, FractalNoiseStaysWithinOneAndVariesAroundZero) {
    float low = 1;
    float high = -1;
    double sum = 0;
    const int samples = 20000;
    for (int i = 0; i < samples; ++i) {
        // The second coordinate cycles through seven lines, 3.3 to 9.3, so the samples do not all
        // follow one path.
        const float value =
            SmoothNoise::Fractal(static_cast<float>(i) * 0.0131f, 3.3f + static_cast<float>(i % 7));
        ASSERT_GE(value, -1.0f);
        ASSERT_LE(value, 1.0f);
        low = std::min(low, value);
        high = std::max(high, value);
        sum += value;
    }
    // Without these two bounds a function that returns 0 throughout would pass the range and mean
    // checks.
    EXPECT_LT(low, -0.3f);
    EXPECT_GT(high, 0.3f);
    EXPECT_LT(std::fabs(sum / samples), 0.1);
}

TEST(SmoothNoiseTest, FractalNoiseHasNoJumps) {
    const float step = 1e-3f;
    float largest = 0;
    for (int i = 0; i < 20000; ++i) {
        const float x = static_cast<float>(i) * step;
        largest = std::max(largest,
                           std::fabs(SmoothNoise::Fractal(x + step, 0.5f) - SmoothNoise::Fractal(x, 0.5f)));
    }
    // Four octaves up to eight times the base frequency: a slope of a few units at most.
    EXPECT_LT(largest, 20 * step);
}

TEST(SmoothNoiseTest, TheVectorDriftsAlongScaledTime) {
    const engine::Vector3 a = SmoothNoise::VectorAt(37.0, 2.0f);
    EXPECT_TRUE(
        engine::test::VectorNear(a, SmoothNoise::VectorAt(74.0, 1.0f)));  // time × speed is what counts
    EXPECT_NE(a.x, a.y);                                                  // each component on its own line
    EXPECT_NE(a.y, a.z);
    // One second at speed 1 moves the noise by a hundredth of a unit: a small drift.
    EXPECT_TRUE(
        engine::test::VectorNear(SmoothNoise::VectorAt(38.0, 1.0f), SmoothNoise::VectorAt(37.0, 1.0f), 0.1f));
}

class SmoothNoiseClockTest : public GraphicsTest {};

TEST_F(SmoothNoiseClockTest, TheVectorSamplesTheGameTime) {
    // Ninety frames of a thirtieth of a second bring the clock to 3 seconds, so the comparison is
    // not made at time 0.
    engine.RunFrames(90, 1.0f / 30.0f);
    EXPECT_TRUE(engine::test::VectorNear(engine::SmoothNoise::Vector(5.0f),
                                         engine::SmoothNoise::VectorAt(engine::Time::time(), 5.0f)));
    EXPECT_NEAR(engine::Time::time(), 3.0, 1e-4);
}

}  // namespace
}  // namespace enginetest
