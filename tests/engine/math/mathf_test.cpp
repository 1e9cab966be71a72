/*
 * Checks the scalar helpers against hand-worked values and against rules that must hold over many
 * inputs. Angle wrapping, rounding, interpolation and tolerant equality run through tables, with a
 * trace for the row that failed. Smooth damping is a step with memory: the caller owns the
 * velocity and passes it back in for the next frame, so its tests cover a single step, a whole run
 * and the special cases. Noise has no table of exact values, so it is held to its range,
 * smoothness, period and repeatability.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <type_traits>
#include <vector>

namespace engine {
namespace {

struct UnaryCase {
    const char* name;
    float a, b, expected;
};

// The difference is wrapped by whole turns and the lower end is excluded: from -720 to 30 is 750,
// less two turns 30, and from 0 to -180 comes out as +180.
TEST(Mathf, DeltaAngleIsTheShortestSignedTurnInMinus180To180) {
    const UnaryCase cases[] = {
        {"quarter", 0, 90, 90},
        {"three quarters is minus one", 0, 270, -90},
        {"half turn is +180", 0, 180, 180},
        {"half turn backwards is +180", 180, 0, 180},
        {"across 0 down", 10, 350, -20},
        {"across 0 up", 350, 10, 20},
        {"more than a turn", 0, 540, 180},
        {"many turns", -720, 30, 30},
        {"minus half", 0, -180, 180},
        {"tiny", 359.9f, 0.1f, 0.2f},
    };
    for (const UnaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.expected, 1e-4f);
    }
}

TEST(Mathf, RepeatIsHalfOpenAndPingPongMirrors) {
    const UnaryCase repeats[] = {
        {"inside", 1.5f, 3, 1.5f},
        {"above", 3.5f, 3, 0.5f},
        {"negative", -0.5f, 3, 2.5f},
        {"exactly the length", 3, 3, 0},
        // -1e-8 + 1 rounds to 1 in single precision: the answer must still be below the length.
        {"tiny negative", -1e-8f, 1, 0},
        {"zero length", 0.5f, 0, 0},
        {"negative length", 7, -2, 0},
    };
    for (const UnaryCase& c : repeats) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Mathf::Repeat(c.a, c.b), c.expected, 1e-5f);
        // States the half-open rule directly. For zero and negative lengths the bound becomes
        // 1e-30, so that the expected 0 still lies below it.
        EXPECT_LT(Mathf::Repeat(c.a, c.b), Mathf::Max(c.b, 1e-30f));
    }
    const UnaryCase pingPongs[] = {
        {"start", 0, 2, 0}, {"rising", 1, 2, 1}, {"top", 2, 2, 2},       {"falling", 3, 2, 1},
        {"back", 4, 2, 0},  {"again", 5, 2, 1},  {"negative", -1, 2, 1}, {"zero length", 3, 0, 0},
    };
    // The pattern repeats after twice the length: with length 2, 3 is one past the top and gives
    // 1, and -1 lands on 3 and gives 1 too.
    for (const UnaryCase& c : pingPongs) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Mathf::PingPong(c.a, c.b), c.expected, 1e-5f);
    }
}

TEST(Mathf, AngleHelpersGoTheShortWayRound) {
    // LerpAngle leaves its answer unwrapped, so halfway from 350 to 10 is 350 + 0.5 * 20 = 360 and
    // not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.5f), 0, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 2), -10, 1e-4f);  // t clamped: ends at 350 - 360
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
    // A step of 30 covers the remaining 20, so the target comes back as given, 10 rather than 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 30), 10, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowards(0, 10, 3), 3, 0);
    EXPECT_NEAR(Mathf::MoveTowards(0, 2, 3), 2, 0);
    EXPECT_NEAR(Mathf::MoveTowards(5, -5, 2), 3, 0);
}

TEST(Mathf, InterpolationClampsItsFactor) {
    const struct {
        const char* name;
        float value, expected;
    } cases[] = {
        {"lerp inside", Mathf::Lerp(2, 4, 0.25f), 2.5f},
        {"lerp above", Mathf::Lerp(2, 4, 3), 4},
        {"lerp below", Mathf::Lerp(2, 4, -3), 2},
        {"lerp unclamped", Mathf::LerpUnclamped(2, 4, 3), 8},
        {"inverse lerp", Mathf::InverseLerp(10, 20, 15), 0.5f},
        {"inverse lerp clamped", Mathf::InverseLerp(10, 20, 30), 1},
        {"inverse lerp of an empty range", Mathf::InverseLerp(10, 10, 30), 0},
        {"smooth step middle", Mathf::SmoothStep(0, 1, 0.5f), 0.5f},
        {"smooth step quarter: 3t^2 - 2t^3", Mathf::SmoothStep(0, 1, 0.25f), 0.15625f},
        {"smooth step scaled", Mathf::SmoothStep(2, 4, 0.25f), 2.3125f},
        {"smooth step clamped", Mathf::SmoothStep(0, 1, 2), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.value, c.expected, 1e-6f);
    }
}

TEST(Mathf, ClampLetsNanThroughAndSignOfZeroIsOne) {
    EXPECT_TRUE(std::isnan(Mathf::Clamp(NAN, 0, 1)));
    EXPECT_TRUE(std::isnan(Mathf::Clamp01(NAN)));
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    // Mixed bounds clamp in the common type: a float stays a float.
    EXPECT_EQ(Mathf::Clamp(0.75f, 0, 1), 0.75f);
    // Checked at compile time: in the int type of the bounds, 0.75 would be cut to 0.
    static_assert(std::is_same_v<decltype(Mathf::Clamp(0.75f, 0, 1)), float>);
    static_assert(std::is_same_v<decltype(Mathf::Max(2, 2.5f)), float>);
    EXPECT_EQ(Mathf::Clamp(-1.5f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Sign(0), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2), -1.0f);
}

TEST(Mathf, ApproximatelyUsesARelativeTolerance) {
    const struct {
        const char* name;
        float a, b;
        bool equal;
    } cases[] = {
        {"one ulp-ish", 1.0f, 1.0000001f, true},
        {"1e-5 apart near 1", 1.0f, 1.00001f, false},
        {"large values half apart", 1e6f, 1e6f + 0.5f, true},
        {"large values two apart", 1e6f, 1e6f + 2.0f, false},
        {"zero and the smallest float", 0.0f, 1e-45f, true},
        {"zero and a tiny normal float", 0.0f, 1e-40f, false},
        {"1.49 in single precision", 1.49f, 1.49000001f, true},
    };
    // Near zero a relative tolerance shrinks to nothing, so a tiny absolute allowance decides
    // there: 1e-45f passes and 1e-40f does not. At 1e6 a gap of 0.5 passes while 2 fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal);
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.equal);
    }
    EXPECT_EQ(Mathf::Epsilon, 1.4e-45f);
}

TEST(Mathf, RoundTakesHalvesToEven) {
    const struct {
        float value;
        int expected;
    } cases[] = {
        {187.5f, 188}, {2.5f, 2},       {3.5f, 4},       {27.5f, 28}, {16.5f, 16},
        {1.05f, 1},    {0.5f, 0},       {1.5f, 2},       {-0.5f, 0},  {-2.5f, -2},
        {-3.5f, -4},   {2.4999998f, 2}, {2.5000002f, 3}, {-1.2f, -1}, {8388609.0f, 8388609},
    };
    // 2.4999998f and 2.5000002f are the floats on either side of 2.5. At 8388609 floats are 1
    // apart, so adding 0.5 and flooring would give 8388610.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected);
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.expected));
    }
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
    EXPECT_EQ(Mathf::CeilToInt(-0.9f), 0);
    EXPECT_EQ(Mathf::CeilToInt(10.0f / 3.0f), 4);
    // Values beyond the int range saturate and NaN gives 0, where a plain cast would be undefined
    // behaviour.
    EXPECT_EQ(Mathf::RoundToInt(3e9f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-3e9f), INT_MIN);
    EXPECT_EQ(Mathf::FloorToInt(NAN), 0);
}

TEST(Mathf, MinAndMaxOfLists) {
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, -1, 7, 2}), 7);
    // An empty list yields 0 instead of reading a first element. Its type is spelled out, since
    // bare braces name no element type.
    EXPECT_EQ(Mathf::Min(std::initializer_list<float>{}), 0.0f);
    EXPECT_EQ(Mathf::Max(std::initializer_list<int>{}), 0);
    const std::vector<float> values = {0.5f, 9.0f, -4.0f};
    EXPECT_EQ(Mathf::Max(values), 9.0f);
    EXPECT_EQ(Mathf::Min(values), -4.0f);
}

TEST(Mathf, SmoothDampStepMatchesTheFormula) {
    // T = 1, dt = 0.1: omega = 2, x = 0.2, k = 1 / (1 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008)
    // = 0.8189472. From 0 to 10: change -10, temp -2, velocity 4k, position 10 - 12k.
    // With max speed 1 the change is clamped to -1: velocity 0.4k, position 1 - 1.2k.
    const struct {
        const char* name;
        // The limit caps the distance aimed for at max speed times smoothing time, here 1 * 1 = 1
        // instead of 10, so both results are a tenth of the unlimited ones.
        float maxSpeed, position, velocity;
    } cases[] = {
        {"no limit", Mathf::Infinity, 0.1726341f, 3.2757886f},
        {"max speed 1", 1.0f, 0.0172634f, 0.3275789f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        float velocity = 0;
        EXPECT_NEAR(Mathf::SmoothDamp(0, 10, velocity, 1, c.maxSpeed, 0.1f), c.position, 1e-5f);
        EXPECT_NEAR(velocity, c.velocity, 1e-5f);
    }
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    float position = 0;
    float velocity = 0;
    // 180 frames of 1/60 s make 3 s, ten smoothing times. Position and velocity both carry over,
    // so a bad frame would spoil the later ones; the fatal checks stop at the first.
    for (int frame = 0; frame < 180; ++frame) {
        const float next = Mathf::SmoothDamp(position, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_GE(next, position) << "frame " << frame;
        ASSERT_LE(next, 10.0f) << "frame " << frame;
        position = next;
    }
    EXPECT_NEAR(position, 10, 1e-3f);
    EXPECT_NEAR(velocity, 0, 1e-2f);
}

TEST(Mathf, SmoothDampEdgeCases) {
    float velocity = 50;  // carried speed that would pass the target in one step
    // By the formula in the step test this would reach about 4.11, past the target, so it is
    // expected to land on 1 exactly with its speed dropped.
    EXPECT_EQ(Mathf::SmoothDamp(0, 1, velocity, 1, Mathf::Infinity, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);

    velocity = 0;  // smoothing time 0 is raised to 0.0001: one frame almost reaches the target
    const float quick = Mathf::SmoothDamp(0, 1, velocity, 0, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_TRUE(std::isfinite(quick) && std::isfinite(velocity));
    EXPECT_NEAR(quick, 1, 1e-3f);

    velocity = 2;  // no time passes: nothing moves
    EXPECT_EQ(Mathf::SmoothDamp(3, 10, velocity, 0.5f, Mathf::Infinity, 0), 3.0f);
    EXPECT_EQ(velocity, 2.0f);

    velocity = 0;  // angles go the short way, up through 360
    // The target 10 counts as 370 from here; the long way round would take the angle below 350.
    EXPECT_GT(Mathf::SmoothDampAngle(350, 10, velocity, 0.2f, Mathf::Infinity, 0.05f), 350.0f);
}

TEST(Mathf, PerlinNoiseStaysInUnitRangeAndIsHalfOnTheLattice) {
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            // Steps of 0.37 and 0.41 fall at changing places inside the cells; a step of 1 would
            // hit just lattice points.
            const float n = Mathf::PerlinNoise(-40.0f + 0.37f * static_cast<float>(i),
                                               -40.0f + 0.41f * static_cast<float>(j));
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lowest = Mathf::Min(lowest, n);
            highest = Mathf::Max(highest, n);
        }
    }
    // The range is used, not squeezed around 0.5.
    EXPECT_LT(lowest, 0.15f);
    EXPECT_GT(highest, 0.85f);
    for (const float x : {-3.0f, 0.0f, 1.0f, 255.0f, 1e6f}) {
        SCOPED_TRACE(x);
        // At whole coordinates the offset to the lattice corner is zero, so its gradient
        // contributes nothing and the noise sits at its middle value.
        EXPECT_FLOAT_EQ(Mathf::PerlinNoise(x, 7.0f), 0.5f);
    }
}

TEST(Mathf, PerlinNoiseIsContinuousAndDeterministic) {
    // The fade and the unit gradients bound the slope well below 4 per unit.
    constexpr float kStep = 1e-3f;
    for (int i = 0; i < 122; ++i) {
        for (int j = 0; j < 16; ++j) {  // crosses every lattice line on the way
            const float x = -3.1f + 0.05f * static_cast<float>(i);
            const float y = -2.0f + 0.25f * static_cast<float>(j);
            const float here = Mathf::PerlinNoise(x, y);
            ASSERT_LT(std::abs(Mathf::PerlinNoise(x + kStep, y) - here), 4 * kStep) << x << ", " << y;
            ASSERT_LT(std::abs(Mathf::PerlinNoise(x, y + kStep) - here), 4 * kStep) << x << ", " << y;
            ASSERT_EQ(Mathf::PerlinNoise(x, y), here);
        }
    }
    // The sway samples the line x = 0 over time: it must move there too, in every cell.
    for (int cell = 0; cell < 64; ++cell) {
        SCOPED_TRACE(cell);
        // The 0.3 keeps the sample off the lattice, where the answer would be 0.5 in any case.
        EXPECT_GT(std::abs(Mathf::PerlinNoise(0, static_cast<float>(cell) + 0.3f) - 0.5f), 1e-3f);
    }
    // Shifts by multiples of 256 must not change the noise; the tolerance allows for coordinates
    // that are rounded more coarsely once they are that large.
    EXPECT_NEAR(Mathf::PerlinNoise(3.3f, 4.6f), Mathf::PerlinNoise(3.3f + 256, 4.6f - 512), 1e-4f);
}

}  // namespace
}  // namespace engine
