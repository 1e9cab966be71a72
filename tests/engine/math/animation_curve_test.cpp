/*
 * Compares the value of a curve at chosen times with numbers worked out by hand from the cubic
 * Hermite form. Tests build a curve from keys or a factory and pass it with named samples to
 * ExpectSamples; the last one checks how keys are inserted and sorted. Together they fix what
 * happens between keys, outside them, and with no key or just one.
 */
#include "engine/math/animation_curve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

struct Sample {
    const char* name;
    float time, value;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.name);
        EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-5f);
    }
}

TEST(AnimationCurve, HermiteSegmentsBetweenKeys) {
    // Flat tangents make each segment a smooth step: 3s^2 - 2s^3.
    SCOPED_TRACE("flat");
    ExpectSamples(AnimationCurve({{0, 0}, {1, 1}}), {{"first key", 0, 0},
                                                     {"quarter: 3/16 - 2/64", 0.25f, 0.15625f},
                                                     {"middle", 0.5f, 0.5f},
                                                     {"last key", 1, 1}});
    // Keys (0, 0, out 2) and (2, 1, in -1), at s = 0.5 with segment length 2:
    // h00 0.5 * 0 + h10 0.125 * 2 * 2 + h01 0.5 * 1 + h11 -0.125 * 2 * -1 = 1.25.
    SCOPED_TRACE("sloped");
    ExpectSamples(AnimationCurve({{0, 0, 0, 2}, {2, 1, -1, 0}}), {{"middle", 1, 1.25f}, {"ends", 2, 1}});
    // Three keys with flat tangents, the middle one high: a bump up and down again.
    SCOPED_TRACE("three keys");
    // Time 0.625 is the middle of the second segment: (0.625 - 0.25) / 0.75 = 0.5.
    ExpectSamples(
        AnimationCurve({{0, 0}, {0.25f, 1}, {1, 0}}),
        {{"rising half way", 0.125f, 0.5f}, {"peak", 0.25f, 1}, {"falling half way", 0.625f, 0.5f}});
}

TEST(AnimationCurve, FactoriesBuildLineEaseAndConstant) {
    SCOPED_TRACE("linear");
    // Matching tangents turn the Hermite segment back into the straight line.
    ExpectSamples(AnimationCurve::Linear(0, 0, 2, 4), {{"quarter", 0.5f, 1}, {"three quarters", 1.5f, 3}});
    SCOPED_TRACE("ease");
    // Time 1.5 is a quarter of the way from 1 to 3, where the smooth step is 0.15625: 10 + 10 *
    // 0.15625 = 11.5625.
    ExpectSamples(AnimationCurve::EaseInOut(1, 10, 3, 20), {{"quarter", 1.5f, 11.5625f}, {"middle", 2, 15}});
    SCOPED_TRACE("constant");
    ExpectSamples(AnimationCurve::Constant(0, 5, 7), {{"inside", 2.5f, 7}, {"outside", 9, 7}});
    // Two keys cannot share a time, so equal ends leave one key, which keeps the start value 3.
    EXPECT_EQ(AnimationCurve::Linear(1, 3, 1, 9).length(), 1);
    EXPECT_EQ(AnimationCurve::Linear(1, 3, 1, 9).Evaluate(5), 3.0f);
}

TEST(AnimationCurve, ClampsOutsideTheKeysByDefault) {
    const AnimationCurve curve({{1, 2}, {3, 8}});
    ExpectSamples(
        curve, {{"before", -10, 2}, {"just before", 0.999f, 2}, {"after", 3.5f, 8}, {"far after", 1e9f, 8}});
    // An empty curve gives 0, and a single key gives its value at any time.
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
    EXPECT_EQ(AnimationCurve({{4, 6}}).Evaluate(-100), 6.0f);
}

TEST(AnimationCurve, LoopAndPingPongWrapTheKeySpan) {
    AnimationCurve loop = AnimationCurve::Linear(0, 0, 2, 1);
    loop.preWrapMode = CurveWrapMode::Loop;
    loop.postWrapMode = CurveWrapMode::Loop;
    SCOPED_TRACE("loop");
    // The span is 2, so 2.5 wraps to 0.5, 1001 to 1 and -0.5 to 1.5; the value is half of each.
    ExpectSamples(loop, {{"second lap", 2.5f, 0.25f}, {"far ahead", 1001, 0.5f}, {"before", -0.5f, 0.75f}});

    AnimationCurve bounce = AnimationCurve::Linear(1, 0, 3, 1);
    bounce.postWrapMode = CurveWrapMode::PingPong;
    SCOPED_TRACE("ping-pong");
    // The keys span 1 to 3. Time 3.5 is 0.5 past the end and reflects to 2.5, time 5 lands on 1,
    // and 5.5 runs forward again at 1.5.
    ExpectSamples(bounce, {{"coming back", 3.5f, 0.75f},
                           {"back at the start", 5, 0},
                           {"going again", 5.5f, 0.25f},
                           {"pre-wrap still clamps", -4, 0}});
}

TEST(AnimationCurve, InfiniteTangentsHoldTheValue) {
    const float step = std::numeric_limits<float>::infinity();
    // Putting infinity into the Hermite sum would give no usable number, so such a segment holds
    // its left key's value until the next key's time, where the new value applies.
    const AnimationCurve stairs({{0, 1, 0, step}, {1, 2, step, step}, {2, 3, step, 0}});
    ExpectSamples(stairs,
                  {{"first step", 0.9f, 1}, {"second step", 1.5f, 2}, {"on the key", 1, 2}, {"end", 2, 3}});
}

TEST(AnimationCurve, AddKeyKeepsTimeOrder) {
    AnimationCurve curve;
    // AddKey returns the index where the key lands. Time 0 goes in front of time 2 and also gets
    // 0, then time 1 fits between them at 1. The refused duplicate leaves the value 10 in place.
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(Keyframe{1, 10, 5, 5}), 1);
    EXPECT_EQ(curve.AddKey(1, 99), -1);  // a key already sits at time 1
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[1].value, 10.0f);
    EXPECT_EQ(curve.keys()[2].time, 2.0f);
    // Keys given out of order are sorted.
    EXPECT_NEAR(AnimationCurve({{1, 1}, {0, 0}}).Evaluate(0.5f), 0.5f, 1e-6f);
}

}  // namespace
}  // namespace engine
