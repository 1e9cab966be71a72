/*
 * Schedules how enemies react to the first shot and to the stun grenade, spacing ground enemies
 * out where their routes cross. In missions every alert route becomes a candidate, and a greedy
 * loop hands a quick acceptable one to its enemy, drops that enemy's other candidates and delays
 * the next enemy by an eighth of a second. Freelance and boss missions skip that search. The flag
 * isAlerted ties the two entry points together: Alert does nothing once it is set, Stun reads it
 * to tell fresh routes from those already being run, and both set it.
 */
#include "game/enemy/alert_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "game/core/static_reset.h"
#include "game/core/time_manager.h"
#include "game/enemy/enemy_tuning.h"
#include "game/enemy/ground_nav_point_enemy_controller.h"
#include "game/enemy/underwater_nav_point_enemy_controller.h"
#include "game/enemy/zombie_controller.h"
#include "game/mission/base_spawner.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/spawn_controller.h"
#include "game/player/weapon.h"

namespace {

const StaticReset kReset{"AlertManager", &AlertManager::ResetForTesting};

// Reaction delays of consecutive placements, and the standing time a pass
// adds when a placed enemy's window is in the way.
constexpr float kReactionStep = 0.125f;
// An eighth is exact in binary floating point, so adding it eight times gives exactly one second
// and repeated steps do not drift.
constexpr float kCooldownStep = 0.125f;

// The standing after braking that could ever help a candidate of this
// placement, one step more: past it every window that moves with the
// standing starts after everything booked in its way, so a candidate still
// refused then has a crossing it reaches before it can stop, and is refused
// on every later pass too.
float StandingBound(std::vector<AlertRoute>& candidates,
                    const std::unordered_map<GroundNavPointEnemyController*, float>& placed,
                    float extraCooldown) {
    // Starting from 0 keeps the bound at least one step above the current standing. With
    // extraCooldown 0 and a largest need of 0.25 the result is 0.375.
    float needed = 0;
    for (AlertRoute& route : candidates) needed = std::max(needed, route.StandingToClear(placed));
    return extraCooldown + needed + kCooldownStep;
}

// Returns a fresh list of handles, targets ahead of fakes, so callers do not walk the spawner's
// own vectors. It is empty when there is no spawn controller.
std::vector<engine::Ref<NavPointEnemyController>> TargetsThenFakes() {
    std::vector<engine::Ref<NavPointEnemyController>> enemies;
    if (const SpawnController* spawn = SpawnController::instance.Get()) {
        enemies = spawn->targetEnemies;
        enemies.insert(enemies.end(), spawn->fakeEnemies.begin(), spawn->fakeEnemies.end());
    }
    return enemies;
}

// One candidate per alert route of each enemy, planned as it is made: the
// routes of one enemy come depth first, so each shares most of its segments
// with the one before it.
void AddCandidates(const std::vector<GroundNavPointEnemyController*>& enemies,
                   std::vector<AlertRoute>& into) {
    for (GroundNavPointEnemyController* enemy : enemies) {
        bool first = true;
        for (GroundNavPointEnemyController::RouteData& route : enemy->GetAlertRoutes()) {
            into.emplace_back(std::move(route.pointList), enemy);
            // Looked up after the append, because growing the vector may move its elements and
            // leave an earlier pointer dangling. An enemy's first route gets null, so it is never
            // planned from another enemy's route.
            const AlertRoute* previous = first ? nullptr : &into[into.size() - 2];
            into.back().PlanAfter(previous);
            first = false;
        }
    }
}

}  // namespace

void AlertManager::OnActivated() {
    ResetHandler::Register(*this);
}

void AlertManager::OnDeactivated() {
    ResetHandler::Unregister(*this);
}

AlertManager& AlertManager::Instance() {
    // The manager is made on first demand and remembered in instance, so later calls find the same
    // one while it lives.
    if (AlertManager* existing = instance.Get()) return *existing;
    AlertManager& made = engine::GameObject::Create("AlertManager").AddComponent<AlertManager>();
    instance = &made;
    return made;
}

float AlertManager::StunTime() {
    // Reads the handle directly rather than through Instance(), so asking for the time never
    // creates a manager.
    const AlertManager* manager = instance.Get();
    return manager ? manager->stunTime : 0.0f;
}

// ---- the first shot ----

void AlertManager::Alert() {
    // Stun sets this flag too, so a shot fired after a grenade does not schedule the enemies a
    // second time.
    if (isAlerted) return;
    // The first alerting shot's time starts the swimmers' boost and the
    // zombies' alert speed.
    if (Weapon* weapon = Weapon::instance.Get(); weapon && weapon->lastTimeShoot == 0)
        weapon->lastTimeShoot = static_cast<float>(engine::Time::time());
    // Set before the branches, so it holds even when a boss mission returns early for want of a
    // target or a route.
    isAlerted = true;
    if (MissionInitializer::IsFreelance()) {
        FreelanceAlert();
        return;
    }
    if (MissionInitializer::IsBossMission()) {
        const SpawnController* spawn = SpawnController::instance.Get();
        if (!spawn || spawn->targetEnemies.empty()) return;
        auto* boss = dynamic_cast<GroundNavPointEnemyController*>(spawn->targetEnemies.front().Get());
        if (!boss) return;
        const auto routes = boss->GetAlertRoutes();
        // The boss is the only enemy addressed here, so its first route is taken without any
        // search for free crossings.
        if (!routes.empty()) boss->Alert(routes.front().pointList, 0.25f, 0);
        return;
    }
    if (MissionInitializer::IsMission()) MissionAlert();
}

// Hunters are placed before prey, and the prey's delays continue where the hunters' ended: three
// hunters get 0.125, 0.25 and 0.375, and the first prey starts from 0.5. The three-list AddEnemies
// drops zombies, so they take no part in this schedule.
void AlertManager::MissionAlert() {
    std::vector<GroundNavPointEnemyController*> hunters;
    std::vector<GroundNavPointEnemyController*> prey;
    AddEnemies(TargetsThenFakes(), hunters, prey);
    std::vector<AlertRoute> hunterRoutes;
    std::vector<AlertRoute> preyRoutes;
    AddCandidates(hunters, hunterRoutes);
    AddCandidates(prey, preyRoutes);
    const float t = SetAlertPriority(hunterRoutes, 0.125f, hunters);
    SetAlertPriority(preyRoutes, t, prey);
}

void AlertManager::FreelanceAlert() {
    // Freelance spawners have no crossings, so every hunter takes its first route.
    for (const auto& handle : TargetsThenFakes()) {
        NavPointEnemyController* enemy = handle.Get();
        if (!enemy) continue;
        // Swimmers start their own alert route here, before the ground-only checks below, which
        // would skip them because the cast fails.
        if (MissionInitializer::isUnderwater) {
            enemy->StartAlertRoute();
            continue;
        }
        auto* ground = dynamic_cast<GroundNavPointEnemyController*>(enemy);
        // Enemies already alerted are passed over, so they keep the route they have.
        if (!ground || ground->Type() == EnemyType::Zombie || ground->isAlerted()) continue;
        if (ground->stats.type != TypesOfEnemies::Hunter) {
            ground->PreyAlert();
            continue;
        }
        auto routes = ground->GetFreelanceAlertRoutes();
        if (routes.empty()) continue;
        AlertRoute route(std::move(routes.front().pointList), ground);
        route.CalculateTimes(AlertRoute::AlertType::Zombie, 0, 0);
        route.CalculateCrossPointsTimes();
        route.SetRouteToEnemy(0);
    }
}

// Places one enemy per turn of the outer loop. Each pass times all the candidates, walks them
// quickest first and takes the first that passes the checks; if none does, another pass runs with
// a relaxed preference or a longer standing time. The enemy list is taken by value because it
// shrinks to the enemies still unplaced, leaving the caller's list intact. The result is the next
// unused reaction delay.
float AlertManager::SetAlertPriority(std::vector<AlertRoute>& alertRouteList, float reactionTime,
                                     std::vector<GroundNavPointEnemyController*> enemyList) {
    // The counters restart on each call, so after a mission alert they describe the prey's
    // schedule, not the hunters'.
    lastSchedule = {static_cast<int>(alertRouteList.size()), 0, 0};
    std::unordered_map<GroundNavPointEnemyController*, float> placed;
    placed.reserve(alertRouteList.size());
    // The candidates stay where they are; their places are sorted by time,
    // ties in list order: the stable order of CompareRouteByTime, without
    // its merge buffer or its finiteness tests in every comparison.
    std::vector<std::pair<float, size_t>> order;
    order.reserve(alertRouteList.size());
    while (!alertRouteList.empty()) {
        float extraCooldown = 0;
        bool preferFreeCrossings = true;
        float standingBound = -1;  // known after the first refused pass
        // The list's size serves as "none chosen yet", since no valid index can equal it.
        size_t chosen = alertRouteList.size();
        for (int pass = 1; chosen == alertRouteList.size(); ++pass) {
            ++lastSchedule.passes;
            for (AlertRoute& route : alertRouteList) {
                route.CalculateTotalTime(AlertRoute::AlertType::Normal, reactionTime, extraCooldown);
            }
            order.clear();
            for (size_t i = 0; i < alertRouteList.size(); ++i)
                order.emplace_back(SortKey(alertRouteList[i]), i);
            std::sort(order.begin(), order.end());
            for (const auto& [key, i] : order) {
                AlertRoute& route = alertRouteList[i];
                // Only the candidates walked need their parts, for the crossings.
                route.CalculateTimes(AlertRoute::AlertType::Normal, reactionTime, extraCooldown);
                route.CalculateCrossPointsTimes();
                // Skipping here leaves the preference on. If every candidate is skipped this way,
                // the next pass runs with the same standing time and the preference off.
                if (preferFreeCrossings && !enemyList.empty() && !route.IsValid(enemyList)) continue;
                if (route.IsValid(placed)) {
                    chosen = i;
                    break;
                }
                // Reached only when a candidate conflicts with enemies already placed. It lifts
                // the preference for the rest of this pass and also makes the step below lengthen
                // the standing time.
                preferFreeCrossings = false;
            }
            if (chosen != alertRouteList.size()) break;
            // Every candidate was walked, so all have their crossing times.
            if (standingBound < 0) standingBound = StandingBound(alertRouteList, placed, extraCooldown);
            // This ends the search. With a bound of 0.375 the standing grows through 0.125 and
            // 0.25, and if the pass at 0.375 is refused as well, the first candidate in time order
            // is used despite its conflict.
            if (extraCooldown >= standingBound) {
                chosen = order.front().second;
                ++lastSchedule.forcedHandOvers;
                engine::LogWarning("AlertManager: no free alert route after " + std::to_string(pass) +
                                   " passes; the quickest is taken as it stands");
                break;
            }
            // Skipped only for standing near unplaced enemies: try again without that preference.
            if (!preferFreeCrossings) extraCooldown += kCooldownStep;
            preferFreeCrossings = false;
        }
        AlertRoute& route = alertRouteList[chosen];
        GroundNavPointEnemyController* enemy = route.Enemy();
        std::erase(enemyList, enemy);
        placed[enemy] = reactionTime;
        // Must come before the erase below: route refers to an element of the list and is gone
        // once this enemy's candidates are removed. That erase also shortens the list on every
        // turn, which ends the outer loop.
        route.SetRouteToEnemy(reactionTime);
        std::erase_if(alertRouteList, [&](const AlertRoute& r) { return r.Enemy() == enemy; });
        reactionTime += kReactionStep;
    }
    return reactionTime;
}

// ---- the stun grenade ----

void AlertManager::Stun() {
    const float stun =
        MissionInitializer::IsBossMission() ? EnemyTuning::kStunTimeBoss.Get() : EnemyTuning::kStunTime.Get();
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    // Tested before the boss case, so a mission with the freelance mechanic takes this path even
    // if it also counts as a boss mission, though the boss's stun time still applies.
    if (mission && mission->thisMission.isFreelanceMechanic) {
        FreelanceStun(stun);
    } else if (MissionInitializer::IsBossMission()) {
        const SpawnController* spawn = SpawnController::instance.Get();
        auto* boss = spawn && !spawn->targetEnemies.empty()
                         ? dynamic_cast<GroundNavPointEnemyController*>(spawn->targetEnemies.front().Get())
                         : nullptr;
        // An alerted boss is stunned on the route it is already following; one not yet alerted is
        // given its first alert route.
        if (boss && isAlerted) {
            std::vector<Point*> route;
            for (const auto& point : boss->alertPointList) route.push_back(point.Get());
            boss->Stun(stun, route);
        } else if (boss) {
            const auto routes = boss->GetAlertRoutes();
            if (!routes.empty()) boss->Stun(stun, routes.front().pointList);
        }
    } else {
        MissionStun(stun);
    }
    // Set last because the branches above read the old value. Set earlier, enemies that were never
    // alerted would be treated as already running a route.
    isAlerted = true;
}

void AlertManager::MissionStun(float stun) {
    // Bookings made by an earlier alert no longer fit once everyone stands still, so they are
    // dropped before new times are worked out.
    ClearCrossTimes();
    std::vector<GroundNavPointEnemyController*> zombies;
    std::vector<GroundNavPointEnemyController*> hunters;
    std::vector<GroundNavPointEnemyController*> prey;
    AddEnemies(TargetsThenFakes(), zombies, hunters, prey);
    // Zombies re-time the route they walk; each stands an eighth of a second
    // longer than the one before, and the others' schedule starts after them.
    for (GroundNavPointEnemyController* enemy : zombies) {
        if (auto* zombie = dynamic_cast<ZombieController*>(enemy)) zombie->SetAlertRouteAfterStun(stun);
        // With two zombies and a stun of 4 seconds they stand 4 and 4.125, and the remaining
        // enemies are scheduled from 4.25.
        stun += kReactionStep;
    }
    std::vector<AlertRoute> first;
    std::vector<AlertRoute> second;
    if (isAlerted) {
        // Alerted enemies keep the route they run, all in one list.
        for (const auto* group : {&hunters, &prey}) {
            for (GroundNavPointEnemyController* enemy : *group) {
                std::vector<Point*> route;
                for (const auto& point : enemy->alertPointList) route.push_back(point.Get());
                first.emplace_back(std::move(route), enemy);
            }
        }
    } else {
        AddCandidates(hunters, first);
        AddCandidates(prey, second);
    }
    // For alerted enemies the second list is empty, so the call after this one returns at once
    // without placing anyone.
    const float t = SetStunPriority(first, stun);
    SetStunPriority(second, t);
}

void AlertManager::FreelanceStun(float stun) {
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    const bool hunt = mission && mission->thisMission.type == MissionModes::FreelanceHunter;
    if (MissionInitializer::isUnderwater) {
        // Swimmers are slowed, not stopped, and need no stagger.
        for (const auto& handle : TargetsThenFakes()) {
            auto* swimmer = dynamic_cast<UnderwaterNavPointEnemyController*>(handle.Get());
            if (!swimmer) continue;
            // The route is started before the stun, so that the slowdown applies to a swimmer
            // already on its way.
            if (hunt && !isAlerted) swimmer->StartAlertRoute();
            swimmer->Stun();
        }
        StartStunCountDown(stun);
        return;
    }
    // Unalerted enemies of a hunt get their routes first, and the loop below then stuns them.
    if (hunt && !isAlerted) FreelanceAlert();
    // Enemies in a file get staggered extras so that followers do not run
    // into the one ahead.
    float largest = 0;
    float previousExtra = 0;
    const GroundNavPointEnemyController* previous = nullptr;
    for (const auto& handle : TargetsThenFakes()) {
        auto* enemy = dynamic_cast<GroundNavPointEnemyController*>(handle.Get());
        if (!enemy) continue;
        float extra = engine::Random::Range(0.0f, 0.5f);
        if (previous) {
            const engine::Vector3 gap = enemy->transform().position() - previous->transform().position();
            // Measured on the ground plane, ignoring height, and reduced by this enemy's length to
            // leave the free space between the two.
            const float apart = engine::Vector3(gap.x, 0, gap.z).magnitude() - enemy->length;
            const float t = AlertRoute::GetTimeFromAcceleration(apart, 0, enemy->acceleration);
            const float g = t - previousExtra;
            // The follower's extra plus t must be at least the leader's extra plus half a second.
            // With t 0.75 and a previous extra of 0.5, g is 0.25, c is 0.25 and the extra is drawn
            // between 0.25 and 0.75. With t 2, g is 1.5 and c is 0.
            const float c = g < 0.5f ? 0.5f - g : 0.0f;
            extra = engine::Random::Range(c, c + 0.5f);
        }
        enemy->StunFreelancePray(stun + extra);
        largest = std::max(largest, extra);
        previousExtra = extra;
        previous = enemy;
    }
    // Counts the longest extra handed out, so the shared countdown lasts until the last enemy's
    // stun is over.
    StartStunCountDown(stun + largest);
}

void AlertManager::StartStunCountDown(float seconds) {
    stunTime = seconds;
    // A countdown still running is stopped first; otherwise two routines would each subtract the
    // frame time and the stun would end too soon. The new duration replaces what was left and is
    // not added to it.
    if (endStunRoutine) StopRoutine(endStunRoutine);
    endStunRoutine = StartRoutine(EndStun());
}

engine::Routine AlertManager::EndStun() {
    while (stunTime > 0) {
        const TimeManager* clock = TimeManager::Instance();
        // While global time is stopped, or there is no time manager, the loop keeps waiting a
        // frame at a time without counting down.
        if (clock && clock->IsGlobalTimeActive()) stunTime -= engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    // The last frame usually overshoots below zero; this makes StunTime report exactly 0
    // afterwards.
    stunTime = 0;
}

// Each round hands out at most one route, the quickest valid one, then raises the delay. If
// nothing is valid at 4 seconds and one enemy is placed at 4.125, the function returns 4.25.
float AlertManager::SetStunPriority(std::vector<AlertRoute>& alertRouteList, float stunCooldown) {
    const auto byTime = [](const AlertRoute& a, const AlertRoute& b) { return CompareRouteByTime(a, b) < 0; };
    while (!alertRouteList.empty()) {
        for (AlertRoute& route : alertRouteList) {
            route.CalculateTotalTime(AlertRoute::AlertType::Stun, stunCooldown, 0);
        }
        // Stable, so routes with equal times keep their list order.
        std::stable_sort(alertRouteList.begin(), alertRouteList.end(), byTime);
        for (AlertRoute& route : alertRouteList) {
            route.CalculateTimes(AlertRoute::AlertType::Stun, stunCooldown, 0);
            route.CalculateCrossPointsTimes();
            if (!route.IsValid()) continue;
            GroundNavPointEnemyController* enemy = route.Enemy();
            route.EnemyStun(stunCooldown);
            std::erase_if(alertRouteList, [&](const AlertRoute& r) { return r.Enemy() == enemy; });
            // The erase has invalidated both route and the loop's iterators, so the walk must stop
            // here; the next round times the remaining candidates again.
            break;
        }
        // The delay grows whether or not an enemy was placed: the crossings
        // are all reached later and later, so the loop ends.
        stunCooldown += kReactionStep;
    }
    return stunCooldown;
}

float AlertManager::SortKey(const AlertRoute& route) {
    const float t = route.Time();
    // A NaN compares false with everything and would break the ordering std::sort relies on, so
    // non-finite times become infinity and sort last.
    return std::isfinite(t) ? t : std::numeric_limits<float>::infinity();
}

// Finite times come before non-finite ones, and two non-finite times count as equal, which keeps
// the order consistent for the sort in SetStunPriority.
int AlertManager::CompareRouteByTime(const AlertRoute& route1, const AlertRoute& route2) {
    const float a = route1.Time();
    const float b = route2.Time();
    const bool finiteA = std::isfinite(a);
    const bool finiteB = std::isfinite(b);
    if (finiteA != finiteB) return finiteA ? -1 : 1;
    if (!finiteA) return 0;
    if (a < b) return -1;
    return a > b ? 1 : 0;
}

void AlertManager::AddEnemies(const std::vector<engine::Ref<NavPointEnemyController>>& enemies,
                              std::vector<GroundNavPointEnemyController*>& hunters,
                              std::vector<GroundNavPointEnemyController*>& prey) {
    // Collected only to be discarded, so that callers without a use for zombies still have them
    // kept out of the other two lists.
    std::vector<GroundNavPointEnemyController*> zombies;
    AddEnemies(enemies, zombies, hunters, prey);
}

void AlertManager::AddEnemies(const std::vector<engine::Ref<NavPointEnemyController>>& enemies,
                              std::vector<GroundNavPointEnemyController*>& zombies,
                              std::vector<GroundNavPointEnemyController*>& hunters,
                              std::vector<GroundNavPointEnemyController*>& prey) {
    for (const auto& handle : enemies) {
        auto* enemy = dynamic_cast<GroundNavPointEnemyController*>(handle.Get());
        if (!enemy) continue;
        // Checked before the stats, so a zombie is never listed as hunter or prey whatever its
        // stats say. The lists are appended to, not cleared first.
        if (enemy->Type() == EnemyType::Zombie) {
            zombies.push_back(enemy);
        } else if (enemy->stats.type == TypesOfEnemies::Hunter) {
            hunters.push_back(enemy);
        } else {
            prey.push_back(enemy);
        }
    }
}

void AlertManager::ClearCrossTimes() {
    const SpawnController* spawn = SpawnController::instance.Get();
    if (!spawn) return;
    // The fakes are consulted only when there are no targets, and the crossings cleared are those
    // of the first listed enemy's spawner.
    const auto& list = !spawn->targetEnemies.empty() ? spawn->targetEnemies : spawn->fakeEnemies;
    if (list.empty() || !list.front()) return;
    BaseSpawner* spawner = list.front()->enemySpawner.Get();
    if (!spawner) return;
    for (CrossPointManager::CrossPoint& crossing : spawner->crossPointList) crossing.ClearCrossTimeList();
}
