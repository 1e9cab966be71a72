// The first shot's alert scheduling inside the shot's frame: 9 enemies
// (3 hunters, 6 prey) on a mission route graph of 30, 100 or 300 points made
// of parallel corridors that branch into their neighbours (2 or 3 next
// points at every branch), loop back now and then and end in escape points,
// with 0, 20 or 100 of its crossings in play. Built from a fixed seed. The
// stun grenade's scheduling runs on the same missions with three of the nine
// enemies zombies on their own routes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "game/core/static_reset.h"
#include "game/core/time_manager.h"
#include "game/enemy/alert_manager.h"
#include "game/enemy/attack_point.h"
#include "game/enemy/enemy_animator_new.h"
#include "game/enemy/ground_nav_point_enemy_controller.h"
#include "game/enemy/nav_point.h"
#include "game/enemy/nav_point_route.h"
#include "game/enemy/zombie_controller.h"
#include "game/mission/base_spawner.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/spawn_controller.h"

namespace {

using engine::Vector3;

constexpr int kEnemies = 9;
constexpr int kHunters = 3;
constexpr int kZombies = 3;  // in the stun's missions, in place of three prey
constexpr int kCorridorLength = 10;

// The hand-over is measured as far as the route is given; starting the run is not part of the schedule.
class HandedOver final : public GroundNavPointEnemyController {
public:
    void Alert(const std::vector<Point*>& pointList, float reactionTime,
               float /*additionalAlertCooldown*/) override {
        routeLength = pointList.size();
        reaction = reactionTime;
    }
    void Stun(float stunCooldown, const std::vector<Point*>& pointList) override {
        routeLength = pointList.size();
        reaction = stunCooldown;
    }
    size_t routeLength = 0;
    float reaction = 0;
};

template <class T>
T& Place(Vector3 position) {
    engine::GameObject& object = engine::GameObject::Create("point");
    object.transform().SetPosition(position);
    return object.AddComponent<T>();
}

struct Mission {
    std::vector<NavPoint*> points;
    BaseSpawner* spawner = nullptr;
    std::vector<HandedOver*> enemies;
    std::vector<ZombieController*> zombies;
};

// An enemy's body and animator at `point`, walking on to `next`.
template <class Controller>
Controller& PlaceEnemy(NavPoint& point, NavPoint& next, BaseSpawner& spawner) {
    engine::GameObject& root = engine::GameObject::Create("enemy");
    root.transform().SetPosition(point.transform().position());
    engine::GameObject& model = engine::GameObject::Create("model");
    model.transform().SetParent(&root.transform(), false);
    auto& animator = model.AddComponent<EnemyAnimatorNew>();
    animator.walkSpeed = 22;
    animator.runSpeed = 100;
    animator.walkAnimationMultiplier = 0.1f;
    animator.animationMultiplier = 0.12f;
    animator.SetSpeed(22);
    auto& enemy = root.AddComponent<Controller>();
    enemy.enemyAnimator = &animator;
    enemy.stats.hp = 100;
    enemy.stats.alertCooldown = 1;
    enemy.length = 6;
    enemy.enemySpawner = &spawner;
    enemy.SetCurrentPoint(&point);
    enemy.SetNextPoint1(&next);
    return enemy;
}

Mission BuildMission(int pointCount, int crossings, int zombies = 0) {
    engine::Random::InitState(11);
    Mission mission;
    const int corridors = std::max(1, pointCount / kCorridorLength);
    auto& route = Place<NavPointRoute>({});
    std::vector<std::vector<NavPoint*>> grid(static_cast<size_t>(corridors));
    for (int c = 0; c < corridors; ++c) {
        for (int i = 0; i < kCorridorLength; ++i) {
            const Vector3 at{c * 25.0f + engine::Random::Range(-3.0f, 3.0f), 0,
                             i * 22.0f + engine::Random::Range(-3.0f, 3.0f)};
            auto& point = Place<NavPoint>(at);
            point.navPointRoute = &route;
            route.points.emplace_back(&point);
            grid[static_cast<size_t>(c)].push_back(&point);
            mission.points.push_back(&point);
        }
    }
    for (int c = 0; c < corridors; ++c) {
        auto& corridor = grid[static_cast<size_t>(c)];
        for (int i = 0; i + 1 < kCorridorLength; ++i) {
            corridor[static_cast<size_t>(i)]->AddNextPoint(*corridor[static_cast<size_t>(i + 1)]);
            // Every third point branches into the neighbouring corridor; the
            // neighbour branches back at the same place, so the two links cross.
            if (i % 3 == 1 && c + 1 < corridors) {
                auto& next = grid[static_cast<size_t>(c + 1)];
                corridor[static_cast<size_t>(i)]->AddNextPoint(*next[static_cast<size_t>(i + 1)]);
                next[static_cast<size_t>(i)]->AddNextPoint(*corridor[static_cast<size_t>(i + 1)]);
            }
            // Now and then a third way, back down the corridor: a loop.
            if (i == 5 && c % 3 == 0) corridor[static_cast<size_t>(i)]->AddNextPoint(*corridor[2]);
        }
        // Attack points off the far end of the corridor, for the hunters.
        auto& attack =
            Place<AttackPoint>(corridor[kCorridorLength - 2]->transform().position() + Vector3{6, 0, 4});
        attack.navPointRoute = &route;
        corridor[kCorridorLength - 2]->attackPoints.emplace_back(&attack);
        route.attackPoints.emplace_back(&attack);
    }
    route.PrepareRoute();

    auto& spawner = Place<BaseSpawner>({});
    spawner.navPointSpawnDict.Add(1, &route);
    CrossPointManager::GetCrossPointsMission({1}, spawner.navPointSpawnDict, spawner.crossPointList);
    if (static_cast<int>(spawner.crossPointList.size()) > crossings) {
        spawner.crossPointList.erase(spawner.crossPointList.begin() + crossings,
                                     spawner.crossPointList.end());
    }
    mission.spawner = &spawner;

    auto& spawn = Place<SpawnController>({});
    SpawnController::instance = &spawn;
    for (int e = 0; e < kEnemies; ++e) {
        auto& corridor = grid[static_cast<size_t>(e % corridors)];
        const size_t at = static_cast<size_t>(e / corridors) % 3;
        NavPoint& point = *corridor[at];
        NavPoint& next = *corridor[at + 1];
        if (e >= kEnemies - zombies) {
            auto& zombie = PlaceEnemy<ZombieController>(point, next, spawner);
            zombie.stats.id = 1;
            zombie.SetAlertRoute();  // the route it walks from the game start
            spawn.targetEnemies.emplace_back(&zombie);
            mission.zombies.push_back(&zombie);
            continue;
        }
        auto& enemy = PlaceEnemy<HandedOver>(point, next, spawner);
        enemy.stats.type = e < kHunters ? TypesOfEnemies::Hunter : TypesOfEnemies::Prey;
        spawn.targetEnemies.emplace_back(&enemy);
        mission.enemies.push_back(&enemy);
    }
    return mission;
}

// What the scheduler reaches besides the mission's points and enemies: the
// time manager's template and a plain mission's initialiser.
void PlaceMissionServices() {
    engine::Resources::RegisterTemplate("TimeManager",
                                        [](engine::GameObject& root) { root.AddComponent<TimeManager>(); });
    auto& initializer = Place<MissionInitializer>({});
    initializer.thisMission.type = MissionModes::Mission;
    MissionInitializer::instance = &initializer;
}

void BM_FirstShotAlertSchedule(benchmark::State& state) {
    ResetGameStatics();
    engine::Engine engine;
    PlaceMissionServices();
    Mission mission = BuildMission(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    AlertManager& manager = AlertManager::Instance();
    int candidates = 0;
    int passes = 0;
    int forced = 0;
    long allocations = 0;
    for (auto _ : state) {
        manager.isAlerted = false;
        for (auto& crossing : mission.spawner->crossPointList) crossing.ClearCrossTimeList();
        candidates = passes = forced = 0;
        // Two calls of the scheduler (hunters, then prey): count both.
        const long before = bench::allocationCount();
        manager.Alert();
        allocations = bench::allocationCount() - before;
        benchmark::DoNotOptimize(mission.enemies.back()->reaction);
    }
    // The counters of the last call (the prey); the hunters' are alike.
    candidates = manager.LastSchedule().candidates;
    passes = manager.LastSchedule().passes;
    forced = manager.LastSchedule().forcedHandOvers;
    state.counters["points"] = static_cast<double>(mission.points.size());
    state.counters["crossings"] = static_cast<double>(mission.spawner->crossPointList.size());
    state.counters["prey_candidates"] = candidates;
    state.counters["prey_passes"] = passes;
    state.counters["forced"] = forced;
    state.counters["allocations"] = static_cast<double>(allocations);
    ResetGameStatics();
}
BENCHMARK(BM_FirstShotAlertSchedule)
    ->ArgsProduct({{30, 100, 300}, {0, 20, 100}})
    ->Unit(benchmark::kMillisecond);

// The stun grenade before the first shot: every zombie re-times the route
// it walks, then hunters and prey are placed from the stun time on.
void BM_StunScheduleWithZombies(benchmark::State& state) {
    ResetGameStatics();
    engine::Engine engine;
    PlaceMissionServices();
    Mission mission =
        BuildMission(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), kZombies);
    AlertManager& manager = AlertManager::Instance();
    long allocations = 0;
    for (auto _ : state) {
        manager.isAlerted = false;
        const long before = bench::allocationCount();
        manager.Stun();
        allocations = bench::allocationCount() - before;
        benchmark::DoNotOptimize(mission.enemies.back()->reaction);
    }
    state.counters["points"] = static_cast<double>(mission.points.size());
    state.counters["crossings"] = static_cast<double>(mission.spawner->crossPointList.size());
    state.counters["zombies"] = static_cast<double>(mission.zombies.size());
    state.counters["allocations"] = static_cast<double>(allocations);
    ResetGameStatics();
}
BENCHMARK(BM_StunScheduleWithZombies)
    ->ArgsProduct({{30, 100, 300}, {0, 20, 100}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
