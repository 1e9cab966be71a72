#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <type_traits>
#include <vector>

#include "math_test_support.h"

namespace engine {
namespace {

std::vector<int> Draws(int seed, int count) {
    Random::InitState(seed);
    std::vector<int> values;
    values.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) values.push_back(Random::Range(0, 1000000));
    return values;
}

TEST(Random, SameSeedSameSequence) {
    EXPECT_EQ(Draws(42, 50), Draws(42, 50));
    EXPECT_NE(Draws(42, 50), Draws(43, 50));
    EXPECT_NE(Draws(0, 50), Draws(-1, 50));

    Random::InitState(7);
    const float a = Random::value();
    const Vector3 b = Random::insideUnitSphere();
    Random::InitState(7);
    EXPECT_EQ(Random::value(), a);
    EXPECT_EQ(Random::insideUnitSphere().x, b.x);
}

TEST(Random, SequenceIsPinnedAcrossBuilds) {
    // Seeded runs (tests of other modules, --seed) depend on these exact numbers: a change of
    // generator or mapping must be deliberate.
    EXPECT_EQ(Draws(1, 5), (std::vector<int>{568605, 753928, 889393, 490020, 470582}));
}

TEST(Random, IntRangeExcludesItsMaximum) {
    Random::InitState(1234);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));  // both the min and max - 1 come up

    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Random::Range(0, 1), 0);
    // The full int span does not overflow.
    const int wide = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
}

TEST(Random, IntRangeIsUniform) {
    Random::InitState(99);
    int counts[6] = {};
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i) ++counts[Random::Range(0, 6)];
    for (const int count : counts) EXPECT_NEAR(count, kDraws / 6.0, 400);  // about 4 standard deviations
}

TEST(Random, FloatDrawsStayWithinBothEnds) {
    Random::InitState(5);
    const struct {
        const char* name;
        float min, max;
    } ranges[] = {{"unit", 0, 1},      {"scale", 0.5f, 1},   {"angle", 0, 90}, {"symmetric", -0.3f, 0.3f},
                  {"reversed", 4, -4}, {"empty", 2.5f, 2.5f}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.name);
        const float lo = Mathf::Min(r.min, r.max);
        const float hi = Mathf::Max(r.min, r.max);
        constexpr int kDraws = 20000;
        double sum = 0;
        float lowest = hi;
        float highest = lo;
        for (int i = 0; i < kDraws; ++i) {
            const float v = Random::Range(r.min, r.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            sum += v;
            lowest = Mathf::Min(lowest, v);
            highest = Mathf::Max(highest, v);
        }
        EXPECT_NEAR(sum / kDraws, (lo + hi) / 2, (hi - lo) * 0.02 + 1e-6);
        // Both ends are approached: no share of the range is cut off at either side.
        EXPECT_LE(highest - lowest, hi - lo);
        EXPECT_GE(highest - lowest, (hi - lo) * 0.999f);
    }
    // A float bound makes the whole draw a float draw, both ends included.
    static_assert(std::is_same_v<decltype(Random::Range(0, 3)), int>);
    static_assert(std::is_same_v<decltype(Random::Range(0, 3.0)), float>);
    const float mixed = Random::Range(0.5f, 1);
    EXPECT_TRUE(mixed >= 0.5f && mixed <= 1.0f);
    EXPECT_LE(Random::Range(0, 0.25), 0.25f);
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // Values are multiples of 2^-24, so 1 itself is one of them.
        ASSERT_EQ(v * 16777216.0f, std::floor(v * 16777216.0f));
    }
}

TEST(Random, PointsAndRotationsHaveTheirShape) {
    Random::InitState(11);
    double circleRadius = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vector2 inCircle = Random::insideUnitCircle();
        ASSERT_LE(inCircle.sqrMagnitude(), 1.0f);
        circleRadius += inCircle.magnitude();
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
        const Quaternion q = Random::rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // Uniform over the disc: the mean distance from the centre is 2/3, not 1/2.
    EXPECT_NEAR(circleRadius / 2000, 2.0 / 3.0, 0.02);
}

std::vector<float> EffectDraws(int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) values.push_back(EffectsRandom::Range(0.5f, 1.0f));
    return values;
}

TEST(EffectsRandom, SeededAlongsideTheSharedStreamWhichItNeverMoves) {
    Random::InitState(42);
    const std::vector<float> effects = EffectDraws(20);
    for (float v : effects) {
        ASSERT_GE(v, 0.5f);
        ASSERT_LE(v, 1.0f);
    }
    Random::InitState(42);
    EXPECT_EQ(EffectDraws(20), effects) << "the same seed gives the same effects";
    Random::InitState(43);
    EXPECT_NE(EffectDraws(20), effects);

    // Interleaved effect draws leave the shared sequence as it was, and the
    // shared draws leave the effects' sequence.
    const std::vector<int> shared = Draws(42, 20);
    Random::InitState(42);
    std::vector<int> interleaved;
    std::vector<float> effectsBetween;
    for (int i = 0; i < 20; ++i) {
        effectsBetween.push_back(EffectsRandom::Range(0.5f, 1.0f));
        interleaved.push_back(Random::Range(0, 1000000));
    }
    EXPECT_EQ(interleaved, shared);
    EXPECT_EQ(effectsBetween, effects);

    // The two streams are not one sequence under two names.
    Random::InitState(42);
    std::vector<float> sharedFloats;
    for (int i = 0; i < 20; ++i) sharedFloats.push_back(Random::Range(0.5f, 1.0f));
    EXPECT_NE(sharedFloats, effects);
}

}  // namespace
}  // namespace engine
