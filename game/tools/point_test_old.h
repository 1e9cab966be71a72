#pragma once
// The older turn test: four control points of a turn on the ground plane, the
// point of top speed on the straight line from the first to the last (where
// the line through the crossing of p0–p2 and p1–p3 and the tool's own position
// meets it), a speed curve peaking there, and the points, lines and a Bezier
// curve drawn as editor gizmos. 2D points (x, y) stand for the world points
// (x, the tool's height, y).

#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/tools/bezier_curve.h"

class PointTestOld : public engine::Component {
public:
    // y = a·x + b; a line parallel to the y axis has `vertical` set and lies at x = b.
    struct Line {
        float a = 0;
        float b = 0;
        bool vertical = false;
    };

public:  // engine callbacks
    void OnFirstFrame() override;

public:  // overridable set-up, empty here
    virtual void CreateBezier() {}
    virtual void LoadDefaultValues() {}
    void UpdateData() { CreateBezier(); }
    void LoadDefault() { LoadDefaultValues(); }

public:  // geometry
    [[nodiscard]] engine::Vector2 Position2D() const;
    [[nodiscard]] engine::Vector3 Position2DTo3D(engine::Vector2 point) const;
    [[nodiscard]] static Line GetLine(engine::Vector2 p1, engine::Vector2 p2) noexcept;
    // None for parallel lines (the same line included).
    [[nodiscard]] static std::optional<engine::Vector2> GetCrossPoint(const Line& l1,
                                                                      const Line& l2) noexcept;

public:  // commands
    // Places maxPoint and builds the speed curve; when a crossing does not
    // exist, or the turn has no length, both stay as they were.
    void CalculateSpeedCurve();
    // The editor's drawing pass.
    void OnDrawGizmos() const;

public:                // settings, in the scene record's order
    float distP0 = 4;  // not read
    float distP1 = 2;  // not read
    float distP2 = 2;  // not read
    float distP3 = 4;  // not read
    engine::AnimationCurve speedCurve;
    float turnSpeedMuliplier = 0;  // not read
    engine::Vector2 p0;
    engine::Vector2 p1;
    engine::Vector2 p2;
    engine::Vector2 p3;
    engine::Vector2 maxPoint;  // (0, 0) until computed
    std::shared_ptr<BezierCurve> bezierCurve;
};
