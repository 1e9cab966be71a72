#include "game/enemy/cross_point_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "game/core/static_reset.h"
#include "game/enemy/attack_point.h"
#include "game/enemy/dictionary_int_nav_point_route.h"
#include "game/enemy/nav_point.h"
#include "game/enemy/nav_point_route.h"
#include "game/enemy/route_build_queue.h"

namespace CrossPointManager {
namespace {

std::vector<CrossPoint> crossPointList;

const StaticReset kReset{"CrossPointManager", &ResetForTesting};

bool StrictlyBetween(float value, float a, float b) {
    return (a < value && value < b) || (b < value && value < a);
}

// Along an axis the segment runs on, strictly between its ends; across an
// axis it is parallel to, exactly at the coordinate its ends share.
bool WithinExtent(float value, float a, float b) {
    return a == b ? value == a : StrictlyBetween(value, a, b);
}

// The line z = a·x + b through two points of the horizontal plane.
Line LineThrough(engine::Vector3 p1, engine::Vector3 p2) {
    return Point::GetLine({p1.x, p1.z}, {p2.x, p2.z});
}

// A segment's box in the horizontal plane, ends included.
struct Extent {
    float lowX = 0, highX = 0, lowZ = 0, highZ = 0;

    explicit Extent(const LineSegment& segment) {
        if (!segment.point1 || !segment.point2) return;
        const engine::Vector3 a = segment.point1->transform().position();
        const engine::Vector3 b = segment.point2->transform().position();
        lowX = std::min(a.x, b.x);
        highX = std::max(a.x, b.x);
        lowZ = std::min(a.z, b.z);
        highZ = std::max(a.z, b.z);
    }
    // A crossing lies inside both segments, so in both boxes: boxes apart
    // (or not finite) hold none.
    [[nodiscard]] bool Overlaps(const Extent& other) const noexcept {
        return lowX <= other.highX && other.lowX <= highX && lowZ <= other.highZ && other.lowZ <= highZ;
    }
};

// Every pair of a mission's routes' segments is asked: the boxes leave out
// the pairs far apart before their crossing is worked out.
void CrossPairs(const std::vector<LineSegment>& segments, std::vector<CrossPoint>& into) {
    std::vector<Extent> extents;
    extents.reserve(segments.size());
    for (const LineSegment& segment : segments) extents.emplace_back(segment);
    for (size_t i = 0; i < segments.size(); ++i) {
        for (size_t j = i + 1; j < segments.size(); ++j) {
            if (!extents[i].Overlaps(extents[j])) continue;
            if (auto crossing = GetCrossPoint(segments[i].point1, segments[i].point2, segments[j].point1,
                                              segments[j].point2)) {
                into.push_back(std::move(*crossing));
            }
        }
    }
}

std::vector<LineSegment> MissionSegments(const std::vector<std::int32_t>& missionRoutes,
                                         const DictionaryIntNavPointRoute& navPointSpawnDict) {
    RouteBuildQueue::FinishAll();
    std::vector<LineSegment> segments;
    for (std::int32_t id : missionRoutes) {
        engine::Ref<NavPointRoute> route;
        if (!navPointSpawnDict.TryGetValue(id, route) || !route) continue;
        const std::vector<LineSegment> more = GetLineSegments(*route);
        segments.insert(segments.end(), more.begin(), more.end());
    }
    return segments;
}

}  // namespace

bool LineSegment::ContaintPoint(float x, float z) const {
    const engine::Vector3 a = point1->transform().position();
    const engine::Vector3 b = point2->transform().position();
    if (a.x == b.x && a.z == b.z) return false;  // a point, not a segment
    return WithinExtent(x, a.x, b.x) && WithinExtent(z, a.z, b.z);
}

void CrossPoint::AddEnemy(const NavPointEnemyController* enemy, float startTime, float endTime) {
    crossTimeList.push_back({enemy, startTime, endTime});
}

bool CrossPoint::IsValid(const NavPointEnemyController* enemy, float startTime, float endTime) const {
    for (const CrossTimes& w : crossTimeList) {
        if (w.enemy == enemy) continue;
        // Any shared stretch of time, an identical window or a shared start
        // or end included; windows that only touch at one instant pass.
        if (startTime < w.endTime && w.startTime < endTime) return false;
    }
    return true;
}

std::vector<LineSegment> GetLineSegments(const NavPointRoute& route) {
    std::vector<LineSegment> segments;
    for (const auto& handle : route.points) {
        NavPoint* point = handle.Get();
        if (!point) continue;
        for (const auto& next : point->nextPoints) {
            if (next) segments.push_back({point, next.Get()});
        }
        for (const auto& attack : point->attackPoints) {
            if (attack) segments.push_back({point, attack.Get()});
        }
    }
    for (const auto& handle : route.attackPoints) {
        AttackPoint* point = handle.Get();
        if (!point) continue;
        for (const auto& next : point->nextPoints) {
            if (next) segments.push_back({point, next.Get()});
        }
    }
    return segments;
}

void GetCrossPointsMission(const std::vector<std::int32_t>& missionRoutes,
                           const DictionaryIntNavPointRoute& navPointSpawnDict,
                           std::vector<CrossPoint>& crossPoints) {
    crossPoints.clear();
    CrossPairs(MissionSegments(missionRoutes, navPointSpawnDict), crossPoints);
}

std::vector<CrossPoint> GetCrossPointsMission(const std::vector<std::int32_t>& missionRoutes,
                                              const DictionaryIntNavPointRoute& navPointSpawnDict) {
    std::vector<CrossPoint> crossPoints;
    GetCrossPointsMission(missionRoutes, navPointSpawnDict, crossPoints);
    return crossPoints;
}

void GetCrossPoints(const DictionaryIntNavPointRoute& navPointSpawnDict) {
    std::vector<std::int32_t> ids;
    for (const auto& pair : navPointSpawnDict) ids.push_back(pair.first);
    GetCrossPointsMission(ids, navPointSpawnDict, crossPointList);
}

std::vector<CrossPoint>& CrossPointList() {
    return crossPointList;
}

void ResetForTesting() {
    crossPointList.clear();
}

std::optional<CrossPoint> GetCrossPoint(Point* segment1Point1, Point* segment1Point2, Point* segment2Point1,
                                        Point* segment2Point2) {
    if (!segment1Point1 || !segment1Point2 || !segment2Point1 || !segment2Point2) return std::nullopt;
    if (segment1Point1 == segment2Point1 || segment1Point1 == segment2Point2 ||
        segment1Point2 == segment2Point1 || segment1Point2 == segment2Point2) {
        return std::nullopt;
    }
    const engine::Vector3 a1 = segment1Point1->transform().position();
    const engine::Vector3 a2 = segment1Point2->transform().position();
    const engine::Vector3 b1 = segment2Point1->transform().position();
    const engine::Vector3 b2 = segment2Point2->transform().position();
    // A segment along the z axis has no slope: the crossing lies at its x,
    // on the other segment's line. Two of them are parallel.
    const bool alongZ1 = a1.x == a2.x;
    const bool alongZ2 = b1.x == b2.x;
    if (alongZ1 && alongZ2) return std::nullopt;
    float x = 0;
    float z = 0;
    if (alongZ1) {
        const Line line2 = LineThrough(b1, b2);
        x = a1.x;
        z = x * line2.a + line2.b;
    } else if (alongZ2) {
        const Line line1 = LineThrough(a1, a2);
        x = b1.x;
        z = x * line1.a + line1.b;
    } else {
        const Line line1 = LineThrough(a1, a2);
        const Line line2 = LineThrough(b1, b2);
        if (line1.a == line2.a) return std::nullopt;
        const engine::Vector2 at = Point::GetCrossPoint(line1, line2);
        x = at.x;
        z = at.y;
    }
    // A segment along the x axis likewise holds the crossing at its own z:
    // the other line's z there is rounded, and containment asks for it exactly.
    if (a1.z == a2.z) {
        z = a1.z;
    } else if (b1.z == b2.z) {
        z = b1.z;
    }
    if (!std::isfinite(x) || !std::isfinite(z)) return std::nullopt;
    const LineSegment first{segment1Point1, segment1Point2};
    const LineSegment second{segment2Point1, segment2Point2};
    if (!first.ContaintPoint(x, z) || !second.ContaintPoint(x, z)) return std::nullopt;
    return CrossPoint(first, second, {x, a1.y, z});
}

}  // namespace CrossPointManager
