/*
 * Computes where on a turn the speed should peak and draws the turn's points as gizmos.
 * CalculateSpeedCurve chains GetLine and GetCrossPoint twice, first for the crossing of the
 * control lines and then for the peak on the straight line between the ends. The drawing pass
 * reads the stored results and changes none of the component's fields.
 */
#include "game/tools/point_test_old.h"

#include "engine/core/transform.h"
#include "engine/graphics/gizmos.h"
#include "engine/math/color.h"

void PointTestOld::OnFirstFrame() {
    CreateBezier();
}

engine::Vector2 PointTestOld::Position2D() const {
    const engine::Vector3 position = transform().position();
    return {position.x, position.z};
}

engine::Vector3 PointTestOld::Position2DTo3D(engine::Vector2 point) const {
    return {point.x, transform().position().y, point.y};
}

PointTestOld::Line PointTestOld::GetLine(engine::Vector2 p1, engine::Vector2 p2) noexcept {
    // Equal x would divide by zero below, so the line keeps its x in b instead; two identical
    // points also end up here.
    if (p2.x == p1.x) return {0, p1.x, true};
    const float a = (p2.y - p1.y) / (p2.x - p1.x);
    return {a, p1.y - a * p1.x, false};
}

std::optional<engine::Vector2> PointTestOld::GetCrossPoint(const Line& l1, const Line& l2) noexcept {
    if (l1.vertical && l2.vertical) return std::nullopt;
    if (l1.vertical) return engine::Vector2(l1.b, l1.b * l2.a + l2.b);
    if (l2.vertical) return engine::Vector2(l2.b, l2.b * l1.a + l1.b);
    if (l1.a == l2.a) return std::nullopt;
    // Solves a1·x + b1 = a2·x + b2. For y = x and y = -x + 4 that is (4 - 0) / (1 + 1) = 2, so
    // they cross at (2, 2).
    const float x = (l2.b - l1.b) / (l1.a - l2.a);
    return engine::Vector2(x, x * l1.a + l1.b);
}

void PointTestOld::CalculateSpeedCurve() {
    const std::optional<engine::Vector2> turnCross = GetCrossPoint(GetLine(p0, p2), GetLine(p1, p3));
    if (!turnCross) return;
    const std::optional<engine::Vector2> top =
        GetCrossPoint(GetLine(p0, p3), GetLine(*turnCross, Position2D()));
    const float turnLength = engine::Vector2::Distance(p0, p3);
    // Tested before anything is stored, so the point and the curve change together or not at all.
    if (!top || turnLength == 0) return;
    maxPoint = *top;
    // The peak's place as a share of the turn: with p0 (0, 0), p1 (0, 2), p2 (4, 2), p3 (4, 0) and
    // the tool at (2, 3), the control lines cross at (2, 1), the peak is (2, 0) and r is 2 / 4 =
    // 0.5.
    const float r = engine::Vector2::Distance(p0, maxPoint) / turnLength;
    speedCurve = engine::AnimationCurve({{0, 0}, {r, 1, 0, 0}, {1, 0}});
}

void PointTestOld::OnDrawGizmos() const {
    engine::Gizmos::color = engine::Color::green();
    for (const engine::Vector2 point : {p0, p1, p2, p3})
        engine::Gizmos::DrawSphere(Position2DTo3D(point), 0.2f);
    // CreateBezier is empty in this class, so the curve can be null.
    if (bezierCurve) {
        engine::Gizmos::color = engine::Color::red();
        for (int i = 1; i < BezierCurve::kSteps; ++i)
            engine::Gizmos::DrawSphere(Position2DTo3D(bezierCurve->GetPoint(static_cast<float>(i) * 0.001f)),
                                       0.05f);
        engine::Gizmos::color = engine::Color::yellow();
        engine::Gizmos::DrawLine(Position2DTo3D(p0), Position2DTo3D(p2));
        engine::Gizmos::DrawLine(Position2DTo3D(p1), Position2DTo3D(p3));
        engine::Gizmos::DrawLine(Position2DTo3D(p0), Position2DTo3D(p3));
    }
    if (maxPoint != engine::Vector2::zero()) {
        engine::Gizmos::color = engine::Color::blue();
        engine::Gizmos::DrawSphere(Position2DTo3D(maxPoint), 0.2f);
        engine::Gizmos::DrawLine(transform().position(), Position2DTo3D(maxPoint));
    }
}
