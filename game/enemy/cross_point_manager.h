#pragma once
// Where the segments of a mission's routes cross in the horizontal plane,
// and the time windows that alerted enemies book at each crossing so that
// no two pass it at once.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/enemy/point.h"

class DictionaryIntNavPointRoute;
class NavPointEnemyController;
class NavPointRoute;

namespace CrossPointManager {

struct LineSegment {
    // Inside the segment, its end points excluded: strictly between them on
    // an axis it runs along, at their shared coordinate on one it is parallel to.
    [[nodiscard]] bool ContaintPoint(float x, float z) const;

    Point* point1 = nullptr;
    Point* point2 = nullptr;
};

using Line = Point::Line;

class CrossPoint {
public:
    struct CrossTimes {
        const NavPointEnemyController* enemy = nullptr;
        float startTime = 0;
        float endTime = 0;
    };

    CrossPoint(LineSegment lineSegment1, LineSegment lineSegment2, engine::Vector3 position)
        : lineSegment1(lineSegment1), lineSegment2(lineSegment2), position(position) {}

    void AddEnemy(const NavPointEnemyController* enemy, float startTime, float endTime);
    // False when the window shares time with a window of another enemy (touching
    // at one instant is not sharing); the asker's own are ignored.
    [[nodiscard]] bool IsValid(const NavPointEnemyController* enemy, float startTime, float endTime) const;
    void ClearCrossTimeList() { crossTimeList.clear(); }
    [[nodiscard]] std::vector<float> GetTimes() const { return {}; }

    LineSegment lineSegment1;
    LineSegment lineSegment2;
    engine::Vector3 position;  // y: the height of the first segment's first point
    std::vector<CrossTimes> crossTimeList;
};

// The segments of one route: every link of its nav points to their next
// and attack points, then every link between its attack points.
[[nodiscard]] std::vector<LineSegment> GetLineSegments(const NavPointRoute& route);
// The crossings of the routes a mission uses, every pair of segments once.
void GetCrossPointsMission(const std::vector<std::int32_t>& missionRoutes,
                           const DictionaryIntNavPointRoute& navPointSpawnDict,
                           std::vector<CrossPoint>& crossPoints);
[[nodiscard]] std::vector<CrossPoint> GetCrossPointsMission(
    const std::vector<std::int32_t>& missionRoutes, const DictionaryIntNavPointRoute& navPointSpawnDict);
// Every route of the dictionary, into `CrossPointList()`.
void GetCrossPoints(const DictionaryIntNavPointRoute& navPointSpawnDict);
[[nodiscard]] std::vector<CrossPoint>& CrossPointList();
void ResetForTesting();

[[nodiscard]] std::optional<CrossPoint> GetCrossPoint(Point* segment1Point1, Point* segment1Point2,
                                                      Point* segment2Point1, Point* segment2Point2);
[[nodiscard]] inline Line GetLine(engine::Vector2 p1, engine::Vector2 p2) {
    return Point::GetLine(p1, p2);
}
[[nodiscard]] inline engine::Vector2 GetCrossPoint(Line l1, Line l2) {
    return Point::GetCrossPoint(l1, l2);
}

}  // namespace CrossPointManager
