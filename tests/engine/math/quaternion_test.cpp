/*
 * Pins the rotation conventions callers rely on: which way positive angles turn, the order in
 * which Euler combines them, and how a rotation reads back as angles or as an angle and axis.
 * Later tests mostly state their expected rotations through Euler, so the first two, which check
 * Euler against plain axis vectors and AngleAxis products, are the ones to look at first when many
 * fail together. The tests share no state and can run in any order.
 */
#include "engine/math/quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"
#include "math_test_support.h"

namespace engine {
namespace {

using test::RotationNear;
using test::VectorNear;

TEST(Quaternion, EulerRotatesTheAxesClockwiseAboutEachAxis) {
    struct Case {
        const char* name;
        Vector3 euler, input, expected;
    };
    const Case cases[] = {
        {"yaw 90: forward to right", {0, 90, 0}, Vector3::forward(), Vector3::right()},
        {"yaw 90: right to back", {0, 90, 0}, Vector3::right(), Vector3::back()},
        {"yaw 270: forward to left", {0, 270, 0}, Vector3::forward(), Vector3::left()},
        {"pitch 90: forward to down", {90, 0, 0}, Vector3::forward(), Vector3::down()},
        {"pitch 90: up to forward", {90, 0, 0}, Vector3::up(), Vector3::forward()},
        {"pitch -90: forward to up", {-90, 0, 0}, Vector3::forward(), Vector3::up()},
        {"roll 90: right to up", {0, 0, 90}, Vector3::right(), Vector3::up()},
        {"roll 90: up to left", {0, 0, 90}, Vector3::up(), Vector3::left()},
        // The order: roll first, then pitch, then yaw.
        {"(0, 90, 270): right rolls to down, stays down", {0, 90, 270}, Vector3::right(), Vector3::down()},
        {"(0, 90, 270): up rolls to right, yaws to back", {0, 90, 270}, Vector3::up(), Vector3::back()},
        {"(90, 90, 0): forward pitches to down first", {90, 90, 0}, Vector3::forward(), Vector3::down()},
        {"(90, 90, 0): right is only yawed", {90, 90, 0}, Vector3::right(), Vector3::back()},
        {"(90, 0, 90): right rolls to up, pitches to forward",
         {90, 0, 90},
         Vector3::right(),
         Vector3::forward()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(VectorNear(Quaternion::Euler(c.euler) * c.input, c.expected, 1e-6f));
    }
}

// In a product the rightmost factor acts on the vector first, so yaw * pitch * roll rolls first
// and yaws last. The angles include negative ones and ones past half a turn, so agreement is not
// limited to small rotations.
TEST(Quaternion, EulerIsYawTimesPitchTimesRoll) {
    const Vector3 angles[] = {{10, 20, 30}, {-75, 200, 45}, {90, 33, -12}, {0.5f, -359, 181}};
    for (const Vector3& e : angles) {
        SCOPED_TRACE(::testing::PrintToString(e));
        const Quaternion product = Quaternion::AngleAxis(e.y, Vector3::up()) *
                                   Quaternion::AngleAxis(e.x, Vector3::right()) *
                                   Quaternion::AngleAxis(e.z, Vector3::forward());
        EXPECT_TRUE(RotationNear(Quaternion::Euler(e.x, e.y, e.z), product));
    }
}

// Degrees between two angle readings, wherever they wrap.
float AngleGap(float a, float b) {
    // DeltaAngle takes the short way round, so a reading of 359.9999 counts as 0.0001 away from 0
    // and not almost a full turn.
    return std::abs(Mathf::DeltaAngle(a, b));
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        const char* name;
        // The angles put in and the angles expected back. They differ when several triples
        // describe one rotation and the reading has to settle on one of them.
        Vector3 written, read;
        float tolerance;
    };
    // In the locked rows the expected yaw can be worked out by hand. At pitch 90 it is yaw minus
    // roll: 5 - (-57) = 62, and -69 - 148 = -217, which wraps to 143. At pitch -90 it is yaw plus
    // roll: -106 + 66 = -40, which wraps to 320.
    const Case cases[] = {
        {"general", {30, 45, 60}, {30, 45, 60}, 1e-3f},
        {"negative pitch wraps", {-90, 0, 0}, {270, 0, 0}, 1e-3f},
        {"negative yaw wraps", {0, -90, 0}, {0, 270, 0}, 1e-3f},
        {"yaw 270 with roll 270", {0, 270, 270}, {0, 270, 270}, 1e-3f},
        {"near 360", {359.5f, 0.25f, 359.75f}, {359.5f, 0.25f, 359.75f}, 1e-3f},
        // Pitch reads in [-90, 90]; beyond it the same rotation reads with yaw and roll turned.
        {"pitch 100 reads 80 turned round", {100, 0, 0}, {80, 180, 180}, 1e-3f},
        {"pitch 180", {180, 0, 0}, {0, 180, 180}, 1e-3f},
        // Gimbal lock: yaw and roll turn about one axis; roll reads 0 and yaw takes it all.
        {"pitch 90 yaw 30", {90, 30, 0}, {90, 30, 0}, 1e-2f},
        {"pitch 90: yaw minus roll", {90, 30, 20}, {90, 10, 0}, 1e-2f},
        {"pitch -90: yaw plus roll", {-90, 30, 20}, {270, 50, 0}, 1e-2f},
        {"pitch 270: yaw plus roll", {270, 100, 10}, {270, 110, 0}, 1e-2f},
        // Rolls whose float noise alone would read as 180 without the gimbal rule.
        {"pitch 90, roll -57", {90, 5, -57}, {90, 62, 0}, 1e-2f},
        {"pitch 90, roll 148", {90, -69, 148}, {90, 143, 0}, 1e-2f},
        {"pitch -90, roll 66", {-90, -106, 66}, {270, 320, 0}, 1e-2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 read = Quaternion::Euler(c.written).eulerAngles();
        EXPECT_LE(AngleGap(read.x, c.read.x), c.tolerance) << read.x;
        EXPECT_LE(AngleGap(read.y, c.read.y), c.tolerance) << read.y;
        EXPECT_LE(AngleGap(read.z, c.read.z), c.tolerance) << read.z;
        // Independent of the table: whatever triple was read, building it again must give the
        // rotation that was written. This also catches a row whose expected angles are themselves
        // wrong.
        EXPECT_TRUE(RotationNear(Quaternion::Euler(read), Quaternion::Euler(c.written), 1e-2f));
    }
}

TEST(Quaternion, IdentityReadsExactlyZero) {
    // Callers test "all angles 0" exactly, and the text form must not print -0.0.
    const Vector3 read = Quaternion::identity().eulerAngles();
    EXPECT_EQ(read.ToString(), "(0.0, 0.0, 0.0)");
    EXPECT_TRUE(read.x == 0.0f && read.y == 0.0f && read.z == 0.0f);
    // -0.0f == 0.0f is true, so the comparison above cannot see a negative zero; only the sign bit
    // shows it.
    EXPECT_FALSE(std::signbit(read.x) || std::signbit(read.y) || std::signbit(read.z));
}

TEST(Quaternion, EulerRoundTripHoldsOverTheWholeSphere) {
    // Brute force over a grid, including the pitches that lock (+-90) and those just off them.
    const float pitches[] = {-180, -120, -90.001f, -90, -89.999f, -45, 0, 45, 89.99f, 90, 90.0001f, 135, 180};
    for (const float pitch : pitches) {
        for (int yawStep = -4; yawStep <= 4; ++yawStep) {
            for (int rollStep = -3; rollStep <= 3; ++rollStep) {
                // Yaw covers -180 to 180 in steps of 45 and roll the same span in steps of 60.
                // With 13 pitches that makes 13 * 9 * 7 = 819 rotations.
                const float yaw = 45.0f * static_cast<float>(yawStep);
                const float roll = 60.0f * static_cast<float>(rollStep);
                SCOPED_TRACE(::testing::PrintToString(Vector3{pitch, yaw, roll}));
                const Quaternion q = Quaternion::Euler(pitch, yaw, roll);
                const Vector3 read = q.eulerAngles();
                for (int axis = 0; axis < 3; ++axis) {
                    EXPECT_GE(read[axis], 0.0f);
                    // The strict bound matters for tiny negative angles: -1e-6f + 360 rounds to
                    // exactly 360 in a float, so simply adding a turn would break the range.
                    EXPECT_LT(read[axis], 360.0f);
                }
                // The angles themselves cannot be compared with the inputs here, because many grid
                // points read back as a different triple, so the rotations are compared instead.
                EXPECT_TRUE(RotationNear(Quaternion::Euler(read), q, 1e-2f));
            }
        }
    }
}

TEST(Quaternion, LookRotationPointsForwardWithUpAsNearAsPossible) {
    struct Case {
        const char* name;
        Vector3 forward, up;
        // Roll 90 takes up to the left, so leaning up towards the right is a negative roll: up (1,
        // 1, 0) leans 45 degrees and reads 315, and up along right leans 90 and reads 270.
        Vector3 expectedEuler;
    };
    const Case cases[] = {
        {"forward", Vector3::forward(), Vector3::up(), {0, 0, 0}},
        {"right", {5, 0, 0}, Vector3::up(), {0, 90, 0}},
        {"diagonal", {1, 0, 1}, Vector3::up(), {0, 45, 0}},
        {"back", Vector3::back(), Vector3::up(), {0, 180, 0}},
        {"tilted down 45", {0, -1, 1}, Vector3::up(), {45, 0, 0}},
        {"up tilted", Vector3::forward(), {1, 1, 0}, {0, 0, 315}},
        {"rolled onto its side", Vector3::forward(), Vector3::right(), {0, 0, 270}},
        // Up parallel to forward: the shortest turn of +z onto the direction.
        {"straight down", Vector3::down(), Vector3::up(), {90, 0, 0}},
        {"straight up", Vector3::up(), Vector3::up(), {270, 0, 0}},
        {"back with up back", Vector3::back(), Vector3::back(), {0, 180, 0}},
        {"zero up", Vector3::right(), Vector3::zero(), {0, 90, 0}},
        {"zero forward", Vector3::zero(), Vector3::up(), {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(RotationNear(q, Quaternion::Euler(c.expectedEuler)));
        // Checked for each row, so the fallbacks for a zero or parallel input must also return a
        // unit quaternion.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        // A zero forward has no direction to aim at; that row only has to give the identity.
        if (c.forward.sqrMagnitude() > 0) {
            EXPECT_TRUE(VectorNear(q * Vector3::forward(), c.forward.normalized()));
        }
    }
    // Leaving out the up vector gives the same upright result as passing Vector3::up().
    EXPECT_TRUE(RotationNear(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
}

TEST(Quaternion, FromToRotationTakesTheShortestTurn) {
    struct Case {
        const char* name;
        Vector3 from, to;
    };
    const Case cases[] = {
        {"quarter", Vector3::forward(), Vector3::right()},
        {"unnormalised", {0, 3, 0}, {2, 2, 0}},
        {"opposite horizontal", Vector3::right(), Vector3::left()},
        {"opposite vertical", Vector3::up(), Vector3::down()},
        {"same", {1, 2, 3}, {2, 4, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        // A rotation keeps length, so both sides are normalised first: (0, 3, 0) has length 3 but
        // (2, 2, 0) about 2.83.
        EXPECT_TRUE(VectorNear(q * c.from.normalized(), c.to.normalized(), 1e-5f));
        float angle = 0;
        Vector3 axis;
        q.ToAngleAxis(angle, axis);
        // Many rotations take one direction onto another, since a spin about the target can be
        // added freely. Only the shortest has exactly the angle between the two, so this check
        // rules out the rest. For opposite vectors that is 180, where their cross product is zero
        // and gives no axis.
        EXPECT_NEAR(angle, Vector3::Angle(c.from, c.to), 1e-2f);
    }
    EXPECT_TRUE(RotationNear(Quaternion::FromToRotation(Vector3::forward(), Vector3::right()),
                             Quaternion::Euler(0, 90, 0)));
    // A zero vector has no direction to turn from, so the result is no rotation.
    EXPECT_TRUE(
        RotationNear(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity()));
}

TEST(Quaternion, AngleAxisRoundTrip) {
    struct Case {
        const char* name;
        float angle;
        Vector3 axis;
        // Angles read back between 0 and 180, with the axis reversed where needed: 200 about up is
        // the same rotation as 360 - 200 = 160 about down.
        float readAngle;
        Vector3 readAxis;
    };
    // Each component of the unit vector along (1, 1, 1), about 0.577.
    const float third = 1.0f / std::sqrt(3.0f);
    const Case cases[] = {
        {"unnormalised axis", 30, {1, 1, 1}, 30, {third, third, third}},
        {"negative angle flips the axis", -30, Vector3::up(), 30, Vector3::down()},
        {"beyond 180 reads the short way", 200, Vector3::up(), 160, Vector3::down()},
        {"zero angle reads about right", 0, Vector3::up(), 0, Vector3::right()},
        {"zero axis is identity", 45, Vector3::zero(), 0, Vector3::right()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No row expects a negative angle, so an output that was never written fails.
        float angle = -1;
        Vector3 axis;
        Quaternion::AngleAxis(c.angle, c.axis).ToAngleAxis(angle, axis);
        EXPECT_NEAR(angle, c.readAngle, 1e-3f);
        EXPECT_TRUE(VectorNear(axis, c.readAxis, 1e-5f));
    }
}

TEST(Quaternion, InterpolationTakesTheShortWayAndClampsT) {
    struct Case {
        const char* name;
        Quaternion a, b;
        float t;
        Quaternion expected;
    };
    // Yaw 10 and yaw 350 are 20 degrees apart through 0 but 340 the other way, so the midpoint
    // must be 0; the long way would give 180.
    const Case cases[] = {
        {"midpoint", Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f, Quaternion::Euler(0, 45, 0)},
        {"quarter", Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.25f,
         Quaternion::Euler(0, 22.5f, 0)},
        {"short way across 0", Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f,
         Quaternion::identity()},
        {"t above 1", Quaternion::identity(), Quaternion::Euler(30, 0, 0), 3.0f, Quaternion::Euler(30, 0, 0)},
        {"t below 0", Quaternion::identity(), Quaternion::Euler(30, 0, 0), -1.0f, Quaternion::identity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RotationNear(Quaternion::Slerp(c.a, c.b, c.t), c.expected));
    }
    // Normalised lerp agrees with slerp at the midpoint only (equal weights), and is unit length.
    const Quaternion nlerp = Quaternion::Lerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    EXPECT_TRUE(RotationNear(nlerp, Quaternion::Euler(0, 45, 0)));
    EXPECT_NEAR(Quaternion::Dot(nlerp, nlerp), 1.0f, 1e-6f);
    const Quaternion quarter = Quaternion::Lerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.25f);
    // Blending components does not turn at an even rate: a quarter of the way to 90 degrees comes
    // out near 21.6 instead of 22.5, so the gap is about 0.9. This keeps Lerp from being quietly
    // replaced by Slerp.
    EXPECT_GT(Quaternion::Angle(quarter, Quaternion::Euler(0, 22.5f, 0)), 0.1f);
    // Half angles of 5 and 175 degrees give quaternions whose dot product is negative. Unless one
    // is negated before blending, the midpoint lands on yaw 180 instead of 0.
    EXPECT_TRUE(
        RotationNear(Quaternion::Lerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f),
                     Quaternion::identity()));
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheLimit) {
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(RotationNear(Quaternion::RotateTowards(Quaternion::identity(), target, 30),
                             Quaternion::Euler(0, 30, 0)));
    // The limit exceeds the 90 degrees left, so the step must end on the target; the zero
    // tolerance leaves no room for drift.
    EXPECT_TRUE(RotationNear(Quaternion::RotateTowards(Quaternion::identity(), target, 120), target, 0));
    // With no angle left, dividing the limit by the angle would divide by zero; the target must
    // come back unchanged.
    EXPECT_TRUE(RotationNear(Quaternion::RotateTowards(target, target, 5), target));
}

TEST(Quaternion, AngleInverseAndEquality) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90, 1e-3f);
    // 270 one way is 90 the other, and Angle reports the shorter.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 270, 0)), 90, 1e-3f);
    // The cosine of half of 0.01 degrees differs from 1 by about 4e-9, which a float cannot hold,
    // so an arccosine of the dot product would return 0 and fail here.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 0, 0.01f), Quaternion::identity()), 0.01f, 1e-4f);

    const Quaternion q = Quaternion::Euler(20, -130, 75);
    // Negating all four components gives the same rotation, so Angle and equality must both ignore
    // the overall sign.
    const Quaternion minusQ{-q.x, -q.y, -q.z, -q.w};
    EXPECT_NEAR(Quaternion::Angle(q, minusQ), 0.0f, 1e-3f);
    EXPECT_TRUE(q == minusQ);
    // Yaw is the outermost factor, so one degree of yaw is exactly a one-degree rotation, and
    // equality must still tell it apart.
    EXPECT_FALSE(q == Quaternion::Euler(20, -129, 75));
    EXPECT_TRUE(RotationNear(q * Quaternion::Inverse(q), Quaternion::identity()));
    EXPECT_TRUE(VectorNear(Quaternion::Inverse(q) * (q * Vector3{1, 2, 3}), {1, 2, 3}, 1e-5f));

    // A default Quaternion is the identity, and so is a normalised zero.
    EXPECT_TRUE(RotationNear(Quaternion{}, Quaternion::identity(), 0));
    EXPECT_TRUE(RotationNear(Quaternion{0, 0, 0, 0}.normalized(), Quaternion::identity(), 0));
}

}  // namespace
}  // namespace engine
