// The level-design aids: the restricted player zone drawn from a spawn
// point's slide limits, and the angle test's elevation and placement.

#include "game/tools/draw_restricted_player_zone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/gizmos.h"
#include "engine/math/matrix4x4.h"
#include "game/core/static_reset.h"
#include "game/player/look/player_move.h"
#include "game/tools/angle_test.h"
#include "tests/tools/tool_test_support.h"

namespace {

// Checks a gizmo drawer and an angle helper by calling them on freshly made objects and reading
// back what they leave behind. The fixture clears the game statics and the gizmo state before and
// after each test, because both outlive a single test. The zone test calls the drawing method
// itself and inspects the recorded gizmos, while the angle tests either call a static function or
// run one engine frame and read the moved transforms.
class LevelDesignAidsTest : public ::testing::Test {
protected:
    LevelDesignAidsTest() {
        ResetGameStatics();
        engine::Gizmos::ResetForTesting();
    }
    // The body runs before the engine member is destroyed, so both resets still happen with a live
    // engine.
    ~LevelDesignAidsTest() override {
        engine::Gizmos::ResetForTesting();
        ResetGameStatics();
    }

    // A record keeps its shape in local coordinates beside the matrix in force when it was drawn,
    // so a world position needs both.
    static engine::Vector3 World(const engine::GizmoRecord& record, engine::Vector3 local) {
        return record.matrix.MultiplyPoint3x4(local);
    }

    engine::Engine engine;
};

TEST_F(LevelDesignAidsTest, TheZoneFollowsTheSpawnPointsSlideLimits) {
    struct Case {
        float left, right;
        // Half of right minus left: limits 0 and 6 give 3, limits 5 and 1 give -2.
        float centreShift;  // along the point's right axis
    };
    for (const Case c : {Case{3, 3, 0}, Case{0, 6, 3}, Case{5, 1, -2}}) {
        SCOPED_TRACE(c.left);
        // Drops the records of the previous case, so the count of three below covers one drawing.
        engine::Gizmos::ClearRecorded();
        engine::GameObject& point = engine::GameObject::Create("SpawnPoint");
        point.transform().SetPosition({10, 0, 5});
        // The turn shows that the shift follows the point's own axis and not world x: for limits 0
        // and 6 the centre goes from (10, 0, 5) to (10, 0, 2).
        point.transform().SetEulerAngles({0, 90, 0});  // right points along −z
        auto& move = point.AddComponent<PlayerMove>();
        move.distanceLeft = c.left;
        move.distanceRight = c.right;
        auto& zone = point.AddComponent<DrawRestrictedPlayerZone>();
        // Reset finds both references on the zone's own object, so the PlayerMove has to be added
        // before this call.
        zone.Reset();
        EXPECT_EQ(zone.playerMove.Get(), &move);
        EXPECT_EQ(zone.targetTr.Get(), &point.transform());

        // A colour other than the blue used for drawing, so that the check at the end can tell a
        // restored colour from a leftover one.
        engine::Gizmos::color = engine::Color::green();
        zone.OnDrawGizmos();
        const auto drawn = engine::Gizmos::Recorded();
        ASSERT_EQ(drawn.size(), 3U);
        const engine::Vector3 centre = engine::Vector3(10, 0, 5) + point.transform().right() * c.centreShift;
        // The local origin maps to the middle of the zone's near edge, not to the middle of the
        // box, which lies 7 further along local z.
        const engine::Vector3 drawnCentre = World(drawn[0], engine::Vector3::zero());
        EXPECT_NEAR(drawnCentre.x, centre.x, 1e-4f);
        EXPECT_NEAR(drawnCentre.z, centre.z, 1e-4f);

        EXPECT_EQ(drawn[0].shape, engine::GizmoShape::WireCube);
        EXPECT_EQ(drawn[0].center, engine::Vector3(0, 0, 7));
        EXPECT_EQ(drawn[0].size, engine::Vector3(c.left + c.right, 2, 14));
        // The spheres sit at the two ends of the slide range: limits 5 and 1 make a box 6 wide
        // with spheres at 3 and -3.
        const float half = (c.left + c.right) / 2;
        EXPECT_EQ(drawn[1].center, engine::Vector3(half, 0, 0));
        EXPECT_EQ(drawn[2].center, engine::Vector3(-half, 0, 0));
        for (const engine::GizmoRecord& record : drawn) {
            EXPECT_TRUE(tool_test::SameColor(record.color, engine::Color::blue()));
            if (record.shape == engine::GizmoShape::WireSphere) {
                EXPECT_FLOAT_EQ(record.radius, 14);
            }
        }
        EXPECT_TRUE(tool_test::SameColor(engine::Gizmos::color, engine::Color::green()))
            << "the colour is put back";
        EXPECT_TRUE(tool_test::IsIdentity(engine::Gizmos::matrix)) << "the matrix is put back";
    }
}

TEST_F(LevelDesignAidsTest, CalculateAngleIsTheElevationInRadians) {
    struct Case {
        engine::Vector3 target;
        float angle;
    };
    const Case cases[] = {
        {{0, 5, 0}, std::numbers::pi_v<float> / 2},
        {{4, 0, 3}, 0},
        {{0, -2, 0}, -std::numbers::pi_v<float> / 2},
        {{3, 3, 0}, std::numbers::pi_v<float> / 4},
        {{0, 0, 0}, 0},  // one place: taken as level
    };
    // The origin stays at its default position, so each target position is also the offset: (3, 3,
    // 0) is 3 up over 3 along the ground, a quarter of pi.
    engine::GameObject& origin = engine::GameObject::Create("Origin");
    engine::GameObject& target = engine::GameObject::Create("Target");
    for (const Case& c : cases) {
        target.transform().SetPosition(c.target);
        EXPECT_NEAR(AngleTest::CalculateAngle(origin.transform(), target.transform()), c.angle, 1e-5f);
    }
}

TEST_F(LevelDesignAidsTest, TheAngleTestPlacesItsMarkerFromTheHoldersFacing) {
    auto& test = engine::GameObject::Create("AngleTest").AddComponent<AngleTest>();
    const auto marker = [](const char* name, engine::Vector3 at) -> engine::Transform& {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.transform().SetPosition(at);
        return object.transform();
    };
    test.holder = marker("Holder", {});
    // Turned away from the default +z, so the result shows whose direction is used: following P1
    // to P2 would give (3, 4, 4) instead of (5, 4, 0).
    test.holder->SetEulerAngles({0, 90, 0});  // facing +x
    test.p1 = marker("P1", {1, 2, 1});
    test.p2 = marker("P2", {4, 6, 5});  // 5 away on the ground, 4 higher
    test.deb1 = marker("Debug1", {});
    // The references are all set by now, since this single frame does both the placing and the
    // turning of P2.
    engine.RunFrame();
    const engine::Vector3 placed = test.deb1->position();
    EXPECT_NEAR(placed.x, 5, 1e-4f);
    EXPECT_NEAR(placed.y, 4, 1e-4f);
    EXPECT_NEAR(placed.z, 0, 1e-4f);
    const engine::Vector3 towardsP1 = (test.p1->position() - test.p2->position()).normalized();
    // Both vectors have unit length, so a dot product of 1 means that they point the same way.
    EXPECT_NEAR(engine::Vector3::Dot(test.p2->forward(), towardsP1), 1, 1e-4f);
}

}  // namespace
