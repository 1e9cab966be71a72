/*
 * Checks Ease and the lookups between ease types and their names. One table holds reference points
 * per curve, and further tests check what must hold between points: exact ends, clamping outside 0
 * to 1, and the symmetry of related curves. Several loops cast the integers from 0 up to
 * kEaseTypeCount to EaseType, so the enumerators have to run from 0 without gaps. The table must
 * also gain a row whenever a type is added, as the test that walks it compares the number of types
 * covered with that count.
 */
#include "engine/tween/ease_type.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace enginetest {
namespace {

using engine::Ease;
using engine::EaseType;

struct Point {
    float t;
    // Compared with a small tolerance. It can lie outside 0 to 1, as the back, elastic, spring and
    // punch curves overshoot.
    float expected;
};
// One table row. The name only labels failures; the type is what gets tested.
struct Curve {
    const char* name;
    EaseType type;
    std::vector<Point> points;
};

// Reference values worked out from the textbook formulas in double precision
// (back: s = 1.70158, in-out s × 1.525; elastic: period 0.3, in-out 0.45;
// bounce: arcs of 7.5625 t²). The extra points reach the later bounce arcs.
const std::vector<Curve>& Curves() {
    // Built on the first call and shared from then on, so the returned reference stays good. Rows
    // can be checked against each other: easeInBounce at 0.2 expects 0.06, which is 1 - 0.94, the
    // easeOutBounce value at 0.8. Likewise easeInOutBounce at 0.25 is 0.1171875, half of
    // easeInBounce at 0.5.
    static const std::vector<Curve> curves = {
        {"linear", EaseType::linear, {{0.0f, 0}, {0.25f, 0.25}, {0.5f, 0.5}, {1.0f, 1}}},
        {"spring",
         EaseType::spring,
         {{0.0f, 0}, {0.25f, 0.6633367}, {0.5f, 1.051016}, {1.0f, 1}, {0.8f, 0.9723576}}},
        {"easeInQuad", EaseType::easeInQuad, {{0.0f, 0}, {0.25f, 0.0625}, {0.5f, 0.25}, {1.0f, 1}}},
        {"easeOutQuad", EaseType::easeOutQuad, {{0.0f, 0}, {0.25f, 0.4375}, {0.5f, 0.75}, {1.0f, 1}}},
        {"easeInOutQuad", EaseType::easeInOutQuad, {{0.0f, 0}, {0.25f, 0.125}, {0.5f, 0.5}, {1.0f, 1}}},
        {"easeInCubic", EaseType::easeInCubic, {{0.0f, 0}, {0.25f, 0.015625}, {0.5f, 0.125}, {1.0f, 1}}},
        {"easeOutCubic", EaseType::easeOutCubic, {{0.0f, 0}, {0.25f, 0.578125}, {0.5f, 0.875}, {1.0f, 1}}},
        {"easeInOutCubic", EaseType::easeInOutCubic, {{0.0f, 0}, {0.25f, 0.0625}, {0.5f, 0.5}, {1.0f, 1}}},
        {"easeInQuart", EaseType::easeInQuart, {{0.0f, 0}, {0.25f, 0.00390625}, {0.5f, 0.0625}, {1.0f, 1}}},
        {"easeOutQuart", EaseType::easeOutQuart, {{0.0f, 0}, {0.25f, 0.6835938}, {0.5f, 0.9375}, {1.0f, 1}}},
        {"easeInOutQuart", EaseType::easeInOutQuart, {{0.0f, 0}, {0.25f, 0.03125}, {0.5f, 0.5}, {1.0f, 1}}},
        {"easeInQuint",
         EaseType::easeInQuint,
         {{0.0f, 0}, {0.25f, 0.0009765625}, {0.5f, 0.03125}, {1.0f, 1}}},
        {"easeOutQuint", EaseType::easeOutQuint, {{0.0f, 0}, {0.25f, 0.7626953}, {0.5f, 0.96875}, {1.0f, 1}}},
        {"easeInOutQuint", EaseType::easeInOutQuint, {{0.0f, 0}, {0.25f, 0.015625}, {0.5f, 0.5}, {1.0f, 1}}},
        {"easeInSine", EaseType::easeInSine, {{0.0f, 0}, {0.25f, 0.07612047}, {0.5f, 0.2928932}, {1.0f, 1}}},
        {"easeOutSine", EaseType::easeOutSine, {{0.0f, 0}, {0.25f, 0.3826834}, {0.5f, 0.7071068}, {1.0f, 1}}},
        {"easeInOutSine", EaseType::easeInOutSine, {{0.0f, 0}, {0.25f, 0.1464466}, {0.5f, 0.5}, {1.0f, 1}}},
        {"easeInExpo", EaseType::easeInExpo, {{0.0f, 0}, {0.25f, 0.005524272}, {0.5f, 0.03125}, {1.0f, 1}}},
        {"easeOutExpo", EaseType::easeOutExpo, {{0.0f, 0}, {0.25f, 0.8232233}, {0.5f, 0.96875}, {1.0f, 1}}},
        {"easeInOutExpo", EaseType::easeInOutExpo, {{0.0f, 0}, {0.25f, 0.015625}, {0.5f, 0.5}, {1.0f, 1}}},
        {"easeInCirc", EaseType::easeInCirc, {{0.0f, 0}, {0.25f, 0.03175416}, {0.5f, 0.1339746}, {1.0f, 1}}},
        {"easeOutCirc", EaseType::easeOutCirc, {{0.0f, 0}, {0.25f, 0.6614378}, {0.5f, 0.8660254}, {1.0f, 1}}},
        {"easeInOutCirc", EaseType::easeInOutCirc, {{0.0f, 0}, {0.25f, 0.0669873}, {0.5f, 0.5}, {1.0f, 1}}},
        {"easeInBounce",
         EaseType::easeInBounce,
         {{0.0f, 0}, {0.25f, 0.02734375}, {0.5f, 0.234375}, {1.0f, 1}, {0.2f, 0.06}}},
        {"easeOutBounce",
         EaseType::easeOutBounce,
         {{0.0f, 0}, {0.25f, 0.4726562}, {0.5f, 0.765625}, {1.0f, 1}, {0.8f, 0.94}, {0.95f, 0.9845312}}},
        {"easeInOutBounce",
         EaseType::easeInOutBounce,
         {{0.0f, 0}, {0.25f, 0.1171875}, {0.5f, 0.5}, {1.0f, 1}, {0.75f, 0.8828125}}},
        {"easeInBack",
         EaseType::easeInBack,
         {{0.0f, 0}, {0.25f, -0.06413656}, {0.5f, -0.0876975}, {1.0f, 1}}},
        {"easeOutBack", EaseType::easeOutBack, {{0.0f, 0}, {0.25f, 0.8174097}, {0.5f, 1.087697}, {1.0f, 1}}},
        {"easeInOutBack", EaseType::easeInOutBack, {{0.0f, 0}, {0.25f, -0.09968184}, {0.5f, 0.5}, {1.0f, 1}}},
        {"easeInElastic",
         EaseType::easeInElastic,
         {{0.0f, 0}, {0.25f, -0.005524272}, {0.5f, -0.015625}, {1.0f, 1}}},
        {"easeOutElastic",
         EaseType::easeOutElastic,
         {{0.0f, 0}, {0.25f, 0.9116117}, {0.5f, 1.015625}, {1.0f, 1}}},
        {"easeInOutElastic",
         EaseType::easeInOutElastic,
         {{0.0f, 0}, {0.25f, 0.01196944}, {0.5f, 0.5}, {1.0f, 1}}},
        {"punch",
         EaseType::punch,
         {{0.0f, 0}, {0.25f, -0.1530931}, {0.5f, -0.02706329}, {1.0f, 0}, {0.075f, 0.5946036}}},
    };
    return curves;
}

TEST(EaseTypeTest, EveryCurveMatchesItsReferencePoints) {
    // A set, so a type listed twice counts once and cannot hide a missing one.
    std::set<EaseType> covered;
    for (const Curve& curve : Curves()) {
        covered.insert(curve.type);
        for (const Point& point : curve.points) {
            SCOPED_TRACE(std::string(curve.name) + " at t = " + std::to_string(point.t));
            // The tolerance leaves room for float arithmetic in Ease and for references given to
            // about seven digits.
            EXPECT_NEAR(Ease(curve.type, point.t), point.expected, 2e-6f);
        }
    }
    // Fails when an ease type has no row in the table, which keeps a new curve from going
    // untested.
    EXPECT_EQ(covered.size(), static_cast<size_t>(engine::kEaseTypeCount));
}

TEST(EaseTypeTest, EndsAreExactAndOutsideTheRangeIsClamped) {
    for (int i = 0; i < engine::kEaseTypeCount; ++i) {
        const auto type = static_cast<EaseType>(i);
        SCOPED_TRACE(std::string(engine::EaseTypeName(type)));
        // Punch swings out and comes back to where it started; the other curves finish at 1.
        const float end = type == EaseType::punch ? 0.0f : 1.0f;
        // These comparisons are exact, unlike those of the inner points: even a rounding error in
        // the last digit at either end fails.
        EXPECT_EQ(Ease(type, 0.0f), 0.0f);
        EXPECT_EQ(Ease(type, 1.0f), end);
        // Outside the range the nearer end answers, so -0.5 gives what 0 gives and 1.5 what 1
        // gives. A quadratic left unclamped would yield 0.25 at -0.5.
        EXPECT_EQ(Ease(type, -0.5f), 0.0f);
        EXPECT_EQ(Ease(type, 1.5f), end);
    }
}

// An in curve is its out curve turned half a turn about (0.5, 0.5).
TEST(EaseTypeTest, InCurvesMirrorTheirOutCurves) {
    struct Pair {
        EaseType in;
        EaseType out;
    };
    const Pair pairs[] = {
        {EaseType::easeInQuad, EaseType::easeOutQuad},   {EaseType::easeInCubic, EaseType::easeOutCubic},
        {EaseType::easeInQuart, EaseType::easeOutQuart}, {EaseType::easeInQuint, EaseType::easeOutQuint},
        {EaseType::easeInSine, EaseType::easeOutSine},   {EaseType::easeInExpo, EaseType::easeOutExpo},
        {EaseType::easeInCirc, EaseType::easeOutCirc},   {EaseType::easeInBounce, EaseType::easeOutBounce},
        {EaseType::easeInBack, EaseType::easeOutBack},   {EaseType::easeInElastic, EaseType::easeOutElastic}};
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(std::string(engine::EaseTypeName(pair.in)));
        // Steps 1 to 99 cover the inside of the range; both ends are held exactly by the test
        // above.
        for (int step = 1; step < 100; ++step) {
            const float t = static_cast<float>(step) / 100;
            // For the quadratic pair at t = 0.25 the in curve gives 0.0625, and the out curve at
            // 0.75 gives 0.9375, so 1 - 0.9375 matches.
            EXPECT_NEAR(Ease(pair.in, t), 1 - Ease(pair.out, 1 - t), 2e-6f) << "t = " << t;
        }
    }
}

// An in-out curve is symmetric about its middle: f(t) + f(1 - t) = 1.
TEST(EaseTypeTest, InOutCurvesAreSymmetric) {
    // Linear belongs here because t + (1 - t) is 1 as well.
    const EaseType symmetric[] = {EaseType::easeInOutQuad,  EaseType::easeInOutCubic,
                                  EaseType::easeInOutQuart, EaseType::easeInOutQuint,
                                  EaseType::easeInOutSine,  EaseType::easeInOutExpo,
                                  EaseType::easeInOutCirc,  EaseType::easeInOutBounce,
                                  EaseType::easeInOutBack,  EaseType::linear};
    for (const EaseType type : symmetric) {
        SCOPED_TRACE(std::string(engine::EaseTypeName(type)));
        for (int step = 0; step <= 100; ++step) {
            const float t = static_cast<float>(step) / 100;
            // For easeInOutBounce at 0.25 the sum is 0.1171875 + 0.8828125 = 1. The tolerance also
            // covers 1 - t, which in float need not equal the fraction of the opposite step.
            EXPECT_NEAR(Ease(type, t) + Ease(type, 1 - t), 1.0f, 2e-6f) << "t = " << t;
        }
    }
}

TEST(EaseTypeTest, NamesRoundTripAndMatchWithoutCase) {
    for (int i = 0; i < engine::kEaseTypeCount; ++i) {
        const auto type = static_cast<EaseType>(i);
        // A failed lookup gives an empty optional, which equals no type, so it fails here too. If
        // two types shared a name, at least one of them would not come back as itself.
        EXPECT_EQ(engine::EaseTypeFromName(engine::EaseTypeName(type)), type) << engine::EaseTypeName(type);
    }
    // All capitals and all small letters both find the mixed-case name.
    EXPECT_EQ(engine::EaseTypeFromName("EASEINQUINT"), EaseType::easeInQuint);
    EXPECT_EQ(engine::EaseTypeFromName("easeoutcirc"), EaseType::easeOutCirc);
    // An unknown name is answered with an empty optional, not with some default curve.
    EXPECT_EQ(engine::EaseTypeFromName("pingPong"), std::nullopt);
    EXPECT_EQ(engine::EaseTypeFromName(""), std::nullopt);
}

}  // namespace
}  // namespace enginetest
