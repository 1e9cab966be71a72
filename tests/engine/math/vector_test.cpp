/*
 * Checks vector arithmetic on the three vector sizes: products, lengths, equality, angles,
 * stepping, smoothing, text and conversions. The three-component type gets the full tables, and
 * the other two are spot-checked where they must follow the same rule, such as the normalising
 * threshold and the equality distance. Several expected values sit just either side of a limit, so
 * changing a threshold or the order of a calculation shows up here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "math_test_support.h"

namespace engine {
namespace {

using test::VectorNear;

// The products follow the cycle right, up, forward: two neighbours in that order give the third,
// and swapping them negates it, as the up x right row shows.
TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    struct Case {
        const char* name;
        Vector3 a, b, expected;
    };
    const Case cases[] = {
        {"right x up = forward", Vector3::right(), Vector3::up(), Vector3::forward()},
        {"up x forward = right", Vector3::up(), Vector3::forward(), Vector3::right()},
        {"forward x right = up", Vector3::forward(), Vector3::right(), Vector3::up()},
        {"up x right = back", Vector3::up(), Vector3::right(), Vector3::back()},
        {"parallel gives zero", {2, 0, 0}, {5, 0, 0}, Vector3::zero()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(VectorNear(Vector3::Cross(c.a, c.b), c.expected));
    }
}

TEST(Vector3, NormalisingBelowTheThresholdGivesZero) {
    struct Case {
        const char* name;
        Vector3 v, expected;
    };
    const Case cases[] = {
        {"3-4-5", {3, 4, 0}, {0.6f, 0.8f, 0}},
        {"just above 1e-5", {2e-5f, 0, 0}, {1, 0, 0}},
        {"below 1e-5", {5e-6f, 0, 0}, Vector3::zero()},
        {"zero", Vector3::zero(), Vector3::zero()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(VectorNear(c.v.normalized(), c.expected, 1e-6f));
        // The copying and the in-place form must agree, including on the inputs that collapse to
        // zero.
        Vector3 inPlace = c.v;
        inPlace.Normalize();
        EXPECT_TRUE(VectorNear(inPlace, c.expected, 1e-6f));
    }
    // The same cut-off holds for the other sizes: 5e-6 is below 1e-5, so the result is zero and
    // not a unit vector.
    EXPECT_EQ((Vector2{5e-6f, 0}.normalized().x), 0.0f);
    EXPECT_EQ((Vector4{0, 0, 0, 5e-6f}.normalized().w), 0.0f);
    EXPECT_FLOAT_EQ((Vector2{0, -3}.normalized().y), -1.0f);
}

TEST(Vector3, EqualityIsSquaredDistanceBelow1e10) {
    struct Case {
        const char* name;
        // Added to a single component, so it is the whole distance between the two vectors. The
        // limit of 1e-10 on the squared distance means 1e-5 on the offset.
        float offset;
        bool equal;
    };
    const Case cases[] = {
        {"identical", 0.0f, true},
        {"1e-6 apart", 1e-6f, true},
        {"9e-6 apart (8.1e-11 squared)", 9e-6f, true},
        {"1.1e-5 apart (1.21e-10 squared)", 1.1e-5f, false},
        {"1e-3 apart", 1e-3f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 a{10, -2, 0.5f};
        EXPECT_EQ((a == Vector3{10, -2, 0.5f + c.offset}), c.equal);
        EXPECT_EQ((a != Vector3{10, -2, 0.5f + c.offset}), !c.equal);
        EXPECT_EQ((Vector2{1, 2} == Vector2{1 + c.offset, 2}), c.equal);
        // Floats just above 4 are about 4.8e-7 apart, so 1.1e-5 is stored as roughly 1.097e-5,
        // still past the limit. A much larger base value would round the close cases into each
        // other.
        EXPECT_EQ((Vector4{1, 2, 3, 4} == Vector4{1, 2, 3, 4 + c.offset}), c.equal);
    }
}

TEST(Vector3, AnglesAreUnsignedDegreesAndSignedAboutAnAxis) {
    struct Case {
        const char* name;
        Vector3 from, to;
        float angle;
    };
    const Case cases[] = {
        {"perpendicular", Vector3::right(), Vector3::up(), 90},
        {"same", {2, 0, 0}, {5, 0, 0}, 0},
        {"opposite", Vector3::right(), Vector3::left(), 180},
        {"diagonal", {1, 1, 0}, {3, 0, 0}, 45},
        {"zero vector", Vector3::zero(), Vector3::up(), 0},
        // acos would lose this to rounding: 1e-4 rad = 0.0057296 degrees
        {"tiny", {1, 0, 0}, {1, 1e-4f, 0}, 0.0057296f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-4f);
    }
    // The turn forward -> right is the positive turn about up, as AngleAxis(90, up) makes it.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::right(), Vector3::forward(), Vector3::up()), -90.0f, 1e-4f);
    // Reversing the axis reverses the sign for the same pair of vectors.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::right(), Vector3::forward(), Vector3::down()), 90.0f, 1e-4f);
    // In two dimensions the turn from right to up, anticlockwise, is the positive one.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-4f);
    // (1, 1) points at 45 degrees and (-1, 0) at 180, so 135 lie between them.
    EXPECT_NEAR(Vector2::Angle({1, 1}, {-1, 0}), 135.0f, 1e-4f);
}

TEST(Vector3, ProjectionsAndReflection) {
    const Vector3 v{3, 4, 5};
    // The vector projected onto need not be unit length: the dot product 8 over the squared length
    // 4 gives 2, and 2 * (0, 2, 0) = (0, 4, 0).
    EXPECT_TRUE(VectorNear(Vector3::Project(v, {0, 2, 0}), {0, 4, 0}));
    EXPECT_TRUE(VectorNear(Vector3::Project(v, {1, 1, 0}), {3.5f, 3.5f, 0}));
    // A zero target has squared length 0, so the division has to be avoided and the result is
    // zero.
    EXPECT_TRUE(VectorNear(Vector3::Project(v, Vector3::zero()), Vector3::zero()));
    EXPECT_TRUE(VectorNear(Vector3::ProjectOnPlane(v, {0, 2, 0}), {3, 0, 5}));
    // Only the part along the normal flips: y goes from -1 to 1 while x stays.
    EXPECT_TRUE(VectorNear(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
    EXPECT_TRUE(VectorNear(ToVector3(Vector2::Reflect({1, -2}, Vector2::up())), {1, 2, 0}));
}

TEST(Vector3, StepsAndClampsNeverOvershoot) {
    const Vector3 from{0, 0, 0};
    const Vector3 to{3, 4, 0};
    // The distance is 5, so a step of 2.5 goes half way. The next line asks for 7 and must stop at
    // the target.
    EXPECT_TRUE(VectorNear(Vector3::MoveTowards(from, to, 2.5f), {1.5f, 2, 0}));
    EXPECT_TRUE(VectorNear(Vector3::MoveTowards(from, to, 7), to));
    EXPECT_TRUE(VectorNear(Vector3::ClampMagnitude(to, 2.5f), {1.5f, 2, 0}));
    EXPECT_TRUE(VectorNear(Vector3::ClampMagnitude(to, 6), to));
    EXPECT_TRUE(VectorNear(Vector3::Lerp(from, to, 1.5f), to));
    EXPECT_TRUE(VectorNear(Vector3::Lerp(from, to, -1), from));
    // Without clamping, t = 2 runs on past the end to twice (3, 4, 0).
    EXPECT_TRUE(VectorNear(Vector3::LerpUnclamped(from, to, 2), {6, 8, 0}));
    EXPECT_TRUE(VectorNear(Vector2::MoveTowards({0, 0}, {0, 10}, 4), {0, 4}));
    EXPECT_TRUE(VectorNear(Vector2::Lerp({0, 0}, {2, 2}, 0.25f), {0.5f, 0.5f}));
    EXPECT_TRUE((Vector4::MoveTowards({0, 0, 0, 0}, {0, 0, 0, 10}, 4) == Vector4{0, 0, 0, 4}));
}

TEST(Vector3, SlerpTurnsTheDirectionAndBlendsTheLength) {
    struct Case {
        const char* name;
        Vector3 a, b;
        float t;
        Vector3 expected;
    };
    // Half way, the length is the mean of 2 and 4, which is 3, and the direction is 45 degrees
    // between the axes, so both components are 3 * sqrt(0.5), about 2.12.
    const float r = 3.0f * std::sqrt(0.5f);
    const Case cases[] = {
        {"half way right to forward", {2, 0, 0}, {0, 0, 4}, 0.5f, {r, 0, r}},
        {"start", {2, 0, 0}, {0, 0, 4}, 0.0f, {2, 0, 0}},
        {"t clamped above", {2, 0, 0}, {0, 0, 4}, 1.5f, {0, 0, 4}},
        {"same direction", {1, 0, 0}, {3, 0, 0}, 0.5f, {2, 0, 0}},
        {"zero start falls back to lerp", {0, 0, 0}, {0, 4, 0}, 0.25f, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(VectorNear(Vector3::Slerp(c.a, c.b, c.t), c.expected, 1e-5f));
    }
    // Opposite directions turn through a perpendicular, chosen in the horizontal plane.
    const Vector3 middle = Vector3::Slerp(Vector3::right(), Vector3::left(), 0.5f);
    // A straight blend of right and left would pass through zero at the middle; keeping length 1
    // shows that the direction really turns.
    EXPECT_NEAR(middle.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(middle, Vector3::right()), 0.0f, 1e-5f);
    EXPECT_NEAR(middle.y, 0.0f, 1e-6f);
}

TEST(Vector3, SmoothDampMatchesTheScalarFormAlongAnAxis) {
    // The vector spring on a straight line is the scalar spring; off-axis components stay 0.
    Vector3 position{0, 0, 0};
    // The spring's state between frames: each call reads the velocity and writes it back, so the
    // same variable must be passed each time.
    Vector3 velocity{0, 0, 0};
    float x = 0;
    float speed = 0;
    for (int frame = 0; frame < 30; ++frame) {
        SCOPED_TRACE(frame);
        position = Vector3::SmoothDamp(position, {10, 0, 0}, velocity, 0.3f, 20.0f, 1.0f / 60.0f);
        x = Mathf::SmoothDamp(x, 10, speed, 0.3f, 20.0f, 1.0f / 60.0f);
        EXPECT_NEAR(position.x, x, 1e-4f);
        EXPECT_NEAR(velocity.x, speed, 1e-3f);
        // Compared exactly, because nothing may leak into an axis with no distance and no speed.
        EXPECT_EQ(position.y, 0.0f);
    }
    Vector2 flat{0, 0};
    Vector2 flatVelocity{0, 0};
    flat = Vector2::SmoothDamp(flat, {0, 10}, flatVelocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_NEAR(flat.y, 0.172634f, 1e-5f);
}

TEST(Vector3, SmoothDampSnapsInsteadOfOvershooting) {
    // At this speed 0.1 seconds would cover 10 units, while the target is only 1 away.
    Vector3 velocity{100, 0, 0};
    const Vector3 result = Vector3::SmoothDamp({0, 0, 0}, {1, 0, 0}, velocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_TRUE(VectorNear(result, {1, 0, 0}, 0));
    // The velocity must be cleared along with the snap, or the next frame would carry the position
    // past the target.
    EXPECT_TRUE(VectorNear(velocity, Vector3::zero(), 0));
}

TEST(Vector3, TextHasOneDecimalAndNoNegativeZero) {
    struct Case {
        const char* name;
        std::string text, expected;
    };
    // 0.05f is stored slightly above 0.05, which is why it rounds up to 0.1. -0.04 rounds to zero
    // and must then lose its minus sign.
    const Case cases[] = {
        {"plain", Vector3{1, 2.5f, -0.3f}.ToString(), "(1.0, 2.5, -0.3)"},
        {"rounds to nearest", Vector3{0.05f, 1.96f, -12.34f}.ToString(), "(0.1, 2.0, -12.3)"},
        {"negative zero", Vector3{-0.04f, -0.0f, 0}.ToString(), "(0.0, 0.0, 0.0)"},
        {"2-vector", Vector2{3, -4}.ToString(), "(3.0, -4.0)"},
        {"4-vector", Vector4{1, 2, 3, 4}.ToString(), "(1.0, 2.0, 3.0, 4.0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, c.expected);
    }
}

TEST(Vector3, IndexAndConversions) {
    Vector3 v{1, 2, 3};
    v[2] = 7;
    EXPECT_EQ(v[0] + v[1] + v[2], 10.0f);
    // The cast to void discards the result, since only the exception matters.
    EXPECT_THROW((void)v[3], std::out_of_range);
    EXPECT_THROW((void)Vector2{}[-1], std::out_of_range);
    EXPECT_THROW((void)Vector4{}[4], std::out_of_range);
    EXPECT_TRUE(VectorNear(ToVector3(Vector2{1, 2}), {1, 2, 0}, 0));
    EXPECT_TRUE(VectorNear(ToVector2(Vector3{1, 2, 3}), {1, 2}, 0));
    // Widening fills the new component with 0; narrowing, as below, drops the extra one.
    EXPECT_TRUE((ToVector4(Vector3{1, 2, 3}) == Vector4{1, 2, 3, 0}));
    EXPECT_TRUE(VectorNear(ToVector3(Vector4{1, 2, 3, 4}), {1, 2, 3}, 0));
}

}  // namespace
}  // namespace engine
