#pragma once
// The maps' enemy routes as a human-editable JSON file (content/routes/):
//
//   {"map": "forest", "routes": [{"id": 1, "minP0": 4, ...,
//     "points": [{"name": "a", "position": [0, 0, 0], "idle": true, "stoppable": false,
//                 "next": ["b"], "attack": []}, ...],
//     "attackPoints": [{"name": "x", "position": [5, 0, 60], "next": []}]}]}
//
// Links name points of the same route; an unknown name is a content error
// naming the file, the route and the point.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/json_fields.h"
#include "engine/core/transform.h"

class NavPointRoute;

namespace content {

struct NavPointRecord {
    std::string name;
    std::vector<float> position;  // x, y, z
    bool idle = true;
    bool stoppable = false;
    std::vector<std::string> next;
    std::vector<std::string> attack;
};

struct AttackPointRecord {
    std::string name;
    std::vector<float> position;
    std::vector<std::string> next;
};

struct NavRouteRecord {
    int id = 0;
    float minP0 = 4, maxP0 = 15, minP1 = 1, maxP1 = 5;
    float minSpeedMultiplier = 5, maxSpeedMultiplier = 5;
    bool forceStartIndex = false;
    int startIndex = 0;
    std::vector<NavPointRecord> points;
    std::vector<AttackPointRecord> attackPoints;
};

struct MapRoutesRecord {
    std::string map;
    std::vector<NavRouteRecord> routes;
};

// Reads content/routes/<name>.json under the content folder.
[[nodiscard]] MapRoutesRecord LoadMapRoutes(const std::filesystem::path& contentFolder,
                                            const std::string& name);
// Throws the content error of the first link that names no point of its
// route, or an attack link that names no attack point.
void CheckRouteLinks(const std::string& map, const std::vector<NavRouteRecord>& routes);
// One route object per record under `parent`, its points as children; not
// prepared yet. The links are checked first (CheckRouteLinks).
std::vector<NavPointRoute*> BuildMapRoutes(const MapRoutesRecord& record, engine::Transform& parent);
// The same for routes held elsewhere (a map's layout), without copying them; `map` names them in errors.
std::vector<NavPointRoute*> BuildMapRoutes(const std::string& map, const std::vector<NavRouteRecord>& routes,
                                           engine::Transform& parent);
// The same, with only the route objects made now: each route's points are
// made in a later frame, or when a reader asks for them (RouteBuildQueue), in
// the places they would have taken now. The routes are kept until then; their
// links must have been checked, and a bad position fails here.
std::vector<NavPointRoute*> StartMapRoutes(const std::string& map,
                                           std::shared_ptr<const std::vector<NavRouteRecord>> routes,
                                           engine::Transform& parent);

}  // namespace content

template <>
struct engine::JsonFields<content::NavPointRecord> {
    using R = content::NavPointRecord;
    static constexpr auto fields =
        std::make_tuple(engine::Field("name", &R::name), engine::Field("position", &R::position),
                        engine::Field("idle", &R::idle), engine::Field("stoppable", &R::stoppable),
                        engine::Field("next", &R::next), engine::Field("attack", &R::attack));
};

template <>
struct engine::JsonFields<content::AttackPointRecord> {
    using R = content::AttackPointRecord;
    static constexpr auto fields =
        std::make_tuple(engine::Field("name", &R::name), engine::Field("position", &R::position),
                        engine::Field("next", &R::next));
};

template <>
struct engine::JsonFields<content::NavRouteRecord> {
    using R = content::NavRouteRecord;
    static constexpr auto fields = std::make_tuple(
        engine::Field("id", &R::id), engine::Field("minP0", &R::minP0), engine::Field("maxP0", &R::maxP0),
        engine::Field("minP1", &R::minP1), engine::Field("maxP1", &R::maxP1),
        engine::Field("minSpeedMultiplier", &R::minSpeedMultiplier),
        engine::Field("maxSpeedMultiplier", &R::maxSpeedMultiplier),
        engine::Field("forceStartIndex", &R::forceStartIndex), engine::Field("startIndex", &R::startIndex),
        engine::Field("points", &R::points), engine::Field("attackPoints", &R::attackPoints));
};

template <>
struct engine::JsonFields<content::MapRoutesRecord> {
    using R = content::MapRoutesRecord;
    static constexpr auto fields =
        std::make_tuple(engine::Field("map", &R::map), engine::Field("routes", &R::routes));
};
