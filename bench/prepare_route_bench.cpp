// PrepareRoute of every route of a large map (16 routes of 40 walking points
// with short cuts and attack points), as a mission start does it. The map is
// built the way the route file describes one, from a fixed seed.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "game/enemy/attack_point.h"
#include "game/enemy/nav_point.h"
#include "game/enemy/nav_point_route.h"

namespace {

// Times the preparation of a whole generated map, with building, counting and teardown kept off
// the clock. BuildMap grows a tree of objects under one root and hands back pointers to its
// routes, which stay usable only until that root is destroyed at the end of the iteration. The
// sizes of the turn arrays are added up afterwards and reported as "turns".
constexpr int kRoutes = 16;
constexpr int kPointsPerRoute = 40;

template <class T>
T& Place(engine::Transform& parent, engine::Vector3 position) {
    engine::GameObject& object = engine::GameObject::Create("point");
    object.transform().SetParent(&parent, false);
    object.transform().SetPosition(position);
    return object.AddComponent<T>();
}

std::vector<NavPointRoute*> BuildMap(engine::Transform& root, unsigned seed) {
    // Reseeding on each call makes every iteration measure the same map.
    engine::Random::InitState(static_cast<int>(seed));
    std::vector<NavPointRoute*> routes;
    for (int r = 0; r < kRoutes; ++r) {
        auto& route = Place<NavPointRoute>(root, {});
        float heading = engine::Random::Range(0.0f, 6.28f);
        engine::Vector3 at{engine::Random::Range(-300.0f, 300.0f), 0, engine::Random::Range(-300.0f, 300.0f)};
        for (int i = 0; i < kPointsPerRoute; ++i) {
            // The route is a random walk on the ground plane: each step turns by at most 0.7 rad
            // and goes 12 to 30 units on.
            heading += engine::Random::Range(-0.7f, 0.7f);
            at = at + engine::Vector3{std::cos(heading), 0, std::sin(heading)} *
                          engine::Random::Range(12.0f, 30.0f);
            auto& point = Place<NavPoint>(route.transform(), at);
            point.idle = true;
            point.navPointRoute = &route;
            // Linked before the new point is appended, while back() is still the previous one.
            if (!route.points.empty()) route.points.back()->AddNextPoint(point);
            // Short cuts skip two points: i = 6, 13, 20, 27 and 34 are also reached from 3, 10,
            // 17, 24 and 31. With the 39 links in sequence, a route has 44.
            if (i >= 3 && i % 7 == 6) route.points[static_cast<size_t>(i - 3)]->AddNextPoint(point);
            route.points.emplace_back(&point);
        }
        for (int k = 1; k <= 3; ++k) {
            // Points 10, 20 and 30 each get an attack point.
            NavPoint& from = *route.points[static_cast<size_t>(kPointsPerRoute / 4 * k)];
            auto& attack = Place<AttackPoint>(route.transform(),
                                              from.transform().position() + engine::Vector3{15, 0, 15});
            attack.navPointRoute = &route;
            // The attack point is listed both with its walking point and with the route.
            from.attackPoints.emplace_back(&attack);
            route.attackPoints.emplace_back(&attack);
        }
        routes.push_back(&route);
    }
    return routes;
}

void BM_PrepareEveryRouteOfALargeMap(benchmark::State& state) {
    engine::Engine engine;
    long curves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::GameObject& map = engine::GameObject::Create("map");
        const std::vector<NavPointRoute*> routes = BuildMap(map.transform(), 7);
        state.ResumeTiming();
        for (NavPointRoute* route : routes) route->PrepareRoute();
        state.PauseTiming();
        // Reset each time, so the counter holds one map's total and doesn't grow with the
        // iterations.
        curves = 0;
        for (NavPointRoute* route : routes) {
            for (const auto& point : route->points) {
                for (const auto& row : point->turnDataArray) curves += static_cast<long>(row.data.size());
                for (const auto& row : point->attackTurnData) curves += static_cast<long>(row.data.size());
            }
        }
        engine::DestroyImmediate(map);
        state.ResumeTiming();
    }
    state.counters["turns"] = static_cast<double>(curves);
}
BENCHMARK(BM_PrepareEveryRouteOfALargeMap)->Unit(benchmark::kMillisecond);

}  // namespace
