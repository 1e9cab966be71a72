// The older turn test: the Bezier curve's points and length table, the lines'
// crossings (vertical and parallel lines included) and the top-speed point
// with its curve, and what the gizmo pass draws.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/gizmos.h"
#include "game/core/static_reset.h"
#include "game/tools/bezier_curve.h"
#include "game/tools/point_test_old.h"
#include "tests/tools/tool_test_support.h"

namespace {

using engine::Vector2;

// The control points are evenly spaced on the x axis, so the curve is simply x = 3t. Equal steps
// of t then cover equal lengths, and entry 500 of the table must hold half of 3.
TEST(BezierCurveTest, AStraightCurveMeasuresItsLengthEvenly) {
    const BezierCurve curve({0, 0}, {1, 0}, {2, 0}, {3, 0});
    EXPECT_NEAR(curve.Length(), 3, 1e-4f);
    EXPECT_NEAR(curve.Distance()[500], 1.5f, 1e-4f);
    EXPECT_EQ(curve.Distance()[0], 0);
    // The table's last index is kSteps itself, one entry more than there are steps, because entry
    // 0 holds the zero length at the start. The total is compared exactly, as it must be that last
    // entry.
    EXPECT_EQ(curve.Distance()[BezierCurve::kSteps], curve.Length());
}

TEST(BezierCurveTest, GetPointClampsItsParameter) {
    const BezierCurve curve({1, 2}, {3, 7}, {6, -1}, {8, 4});
    // Parameters below 0 give the first control point and those above 1 the last one, compared
    // exactly, so the ends may carry no rounding error.
    EXPECT_EQ(curve.GetPoint(-0.5f), Vector2(1, 2));
    EXPECT_EQ(curve.GetPoint(0), Vector2(1, 2));
    EXPECT_EQ(curve.GetPoint(1), Vector2(8, 4));
    EXPECT_EQ(curve.GetPoint(3), Vector2(8, 4));
    // The middle of a cubic Bezier: (p0 + 3 p1 + 3 p2 + p3) / 8.
    EXPECT_EQ(curve.GetPoint(0.5f), Vector2((1 + 9 + 18 + 8) / 8.0f, (2 + 21 - 3 + 4) / 8.0f));
}

TEST(PointTestOldLines, CrossingsIncludingVerticalAndParallelLines) {
    struct Case {
        const char* what;
        Vector2 a1, a2, b1, b2;
        std::optional<Vector2> cross;
    };
    // The lines are endless, not segments: x = 3 meets y = 2x at (3, 6), beyond the ends of both
    // point pairs. Lines that coincide count as parallel and give no crossing, although they share
    // every point.
    const Case cases[] = {
        {"diagonals", {0, 0}, {2, 2}, {0, 2}, {2, 0}, Vector2(1, 1)},
        {"a vertical line crosses at its x", {3, -1}, {3, 5}, {0, 0}, {1, 2}, Vector2(3, 6)},
        {"the other one vertical", {0, 1}, {2, 1}, {-2, 0}, {-2, 9}, Vector2(-2, 1)},
        {"parallel", {0, 0}, {1, 1}, {0, 1}, {1, 2}, std::nullopt},
        {"both vertical", {1, 0}, {1, 1}, {2, 0}, {2, 1}, std::nullopt},
        {"the same line", {0, 0}, {1, 1}, {2, 2}, {3, 3}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto cross =
            PointTestOld::GetCrossPoint(PointTestOld::GetLine(c.a1, c.a2), PointTestOld::GetLine(c.b1, c.b2));
        // An assert, not an expect: once both sides agree, a crossing found below guarantees that
        // the expected one can be read too.
        ASSERT_EQ(cross.has_value(), c.cross.has_value());
        if (cross) {
            EXPECT_NEAR(cross->x, c.cross->x, 1e-5f);
            EXPECT_NEAR(cross->y, c.cross->y, 1e-5f);
        }
    }
}

class PointTestOldTest : public ::testing::Test {
protected:
    PointTestOldTest() {
        ResetGameStatics();
        // Gizmo records are static, so drawings left by another test would spoil the counts below.
        engine::Gizmos::ResetForTesting();
    }
    ~PointTestOldTest() override {
        engine::Gizmos::ResetForTesting();
        ResetGameStatics();
    }

    // A turn from (0, 0) to (4, 0), its lines p0–p2 and p1–p3 crossing at (2, 2).
    PointTestOld& MakeTool(engine::Vector3 position) {
        // The tool's Bezier curve is left unset here; the gizmo test depends on that for its first
        // pass.
        auto& tool = engine::GameObject::Create("PointTestOld").AddComponent<PointTestOld>();
        tool.transform().SetPosition(position);
        tool.p0 = {0, 0};
        tool.p1 = {0, 4};
        tool.p2 = {4, 4};
        tool.p3 = {4, 0};
        return tool;
    }

    engine::Engine engine;
};

TEST_F(PointTestOldTest, TheTopSpeedLiesWhereTheToolsLineMeetsTheTurn) {
    PointTestOld& tool = MakeTool({3, 7, -2});  // the tool at (3, −2) on the ground plane
    EXPECT_EQ(tool.maxPoint, Vector2::zero());
    tool.CalculateSpeedCurve();
    // The line through (2, 2) and (3, −2) meets y = 0 at x = 2.5.
    EXPECT_NEAR(tool.maxPoint.x, 2.5f, 1e-5f);
    EXPECT_NEAR(tool.maxPoint.y, 0, 1e-5f);
    // The speed curve has three keys: 0 at the start of the turn, 1 at the top-speed point and 0
    // at the end.
    ASSERT_EQ(tool.speedCurve.length(), 3);
    // A key's time is the share of the way from p0 to p3, here 2.5 of 4, or 0.625.
    EXPECT_NEAR(tool.speedCurve.keys()[1].time, 2.5f / 4, 1e-5f);
    EXPECT_FLOAT_EQ(tool.speedCurve.keys()[1].value, 1);
    EXPECT_FLOAT_EQ(tool.speedCurve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(tool.speedCurve.Evaluate(1), 0);
    // The 2D y becomes the world z, and the height comes from the tool: (2.5, 0) turns into (2.5,
    // 7, 0).
    EXPECT_EQ(tool.Position2DTo3D(tool.maxPoint), engine::Vector3(2.5f, 7, 0));
}

// The tool at (2, −5) and the crossing at (2, 2) share their x, so the line between them has no
// finite slope. It meets y = 0 at x = 2, and the finite check would catch a division by the zero x
// difference.
TEST_F(PointTestOldTest, AToolStraightAboveTheCrossingGivesAVerticalLine) {
    PointTestOld& tool = MakeTool({2, 0, -5});
    tool.CalculateSpeedCurve();
    EXPECT_NEAR(tool.maxPoint.x, 2, 1e-5f);
    EXPECT_TRUE(std::isfinite(tool.speedCurve.keys()[1].time));
}

TEST_F(PointTestOldTest, ParallelLinesLeaveTheTopSpeedAsItWas) {
    PointTestOld& tool = MakeTool({3, 0, -2});
    tool.CalculateSpeedCurve();
    // Holds the result of the good turn, (2.5, 0). Without a crossing there is no line from the
    // tool to follow, so the second calculation must leave this value alone.
    const Vector2 before = tool.maxPoint;
    tool.p1 = {1, 1};  // p1–p3 now runs along p0–p2's direction
    tool.p2 = {2, 2};
    tool.p3 = {3, 3};
    tool.CalculateSpeedCurve();
    EXPECT_EQ(tool.maxPoint, before);
}

TEST_F(PointTestOldTest, TheGizmosShowTheCurveOnlyWhenSetAndTheTopSpeedOnlyOnceComputed) {
    PointTestOld& tool = MakeTool({3, 1, -2});
    tool.OnDrawGizmos();
    // With no curve set and no top speed computed, only the control points are drawn, so both
    // other groups are truly optional.
    ASSERT_EQ(engine::Gizmos::Recorded().size(), 4U) << "the four control points only";
    for (const engine::GizmoRecord& record : engine::Gizmos::Recorded()) {
        EXPECT_TRUE(tool_test::SameColor(record.color, engine::Color::green()));
        EXPECT_FLOAT_EQ(record.radius, 0.2f);
        EXPECT_FLOAT_EQ(record.center.y, 1) << "drawn at the tool's height";
    }

    engine::Gizmos::ClearRecorded();
    // Built from the tool's own four points. Both this and the speed calculation are needed before
    // the second pass draws everything.
    tool.bezierCurve = std::make_shared<BezierCurve>(tool.p0, tool.p1, tool.p2, tool.p3);
    tool.CalculateSpeedCurve();
    tool.OnDrawGizmos();
    const auto drawn = engine::Gizmos::Recorded();
    // The draw order fixes the indices used below: control points at 0 to 3, curve points at 4 to
    // 1002, the first line at 1003 and the blue line last, at 1007.
    ASSERT_EQ(drawn.size(), 4U + 999U + 3U + 2U);
    EXPECT_TRUE(tool_test::SameColor(drawn[4].color, engine::Color::red()));
    EXPECT_FLOAT_EQ(drawn[4].radius, 0.05f);
    EXPECT_EQ(drawn[4 + 999].shape, engine::GizmoShape::Line);
    EXPECT_TRUE(tool_test::SameColor(drawn[4 + 999].color, engine::Color::yellow()));
    const engine::GizmoRecord& blueLine = drawn.back();
    EXPECT_TRUE(tool_test::SameColor(blueLine.color, engine::Color::blue()));
    // A line record keeps its start in the centre field and its end in the size field.
    EXPECT_EQ(blueLine.center, engine::Vector3(3, 1, -2)) << "from the tool";
    EXPECT_EQ(blueLine.size, tool.Position2DTo3D(tool.maxPoint)) << "to the top speed";
}

}  // namespace
