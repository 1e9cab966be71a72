/*
 * Spawns copies of the selected enemy template in a timed routine and hands each enemy its route
 * and alert state. The first frame starts the routine, and the on-screen buttons change what it
 * reads: the alert flag, or the template index. Changing the template stops the routine, destroys
 * the listed enemies and starts a new routine by name after a delay.
 */
#include "game/tools/nav_point_spawn_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/gui.h"

namespace {

engine::GUIStyle AlertLabelStyle() {
    engine::GUIStyle style;
    style.normal.textColor = engine::Color::red();
    style.fontSize = 50;
    return style;
}

}  // namespace

void NavPointSpawnController::OnFirstFrame() {
    StartSpwan();
}

void NavPointSpawnController::DeclareMethods(engine::MethodTable& table) const {
    // The name must match the string that ChangeEnemy passes to Invoke.
    table.Add("StartSpwan", &NavPointSpawnController::StartSpwan);
}

void NavPointSpawnController::StartSpwan() {
    spawnRoutine = StartRoutine(Spawn());
}

engine::Routine NavPointSpawnController::Spawn() {
    int i = 0;
    spawning = true;
    while (spawning) {
        // The index is checked before the element is read; an empty list or a null template skips
        // the copy but not the wait.
        if (spwanIndex >= 0 && spwanIndex < static_cast<int>(enemyObjects.size()) &&
            enemyObjects[spwanIndex]) {
            engine::GameObject& copy = engine::Instantiate(*enemyObjects[static_cast<size_t>(spwanIndex)]);
            copy.SetName("enemy" + std::to_string(i));
            if (auto* enemy = copy.GetComponent<NavPointEnemyController>()) {
                enemy->navPointRoute = navPointRoute;
                enemy->_isAlerted = isAlerted;
                enemyList.emplace_back(*enemy);
            }
        }
        // Counts periods, not copies, so a skipped period leaves a gap in the enemy names.
        ++i;
        co_await engine::WaitSeconds(spawnPeriod);
    }
}

void NavPointSpawnController::RemoveEnemy(NavPointEnemyController& enemy) {
    std::erase_if(enemyList, [&enemy](const engine::Ref<NavPointEnemyController>& entry) {
        return entry.Get() == &enemy;
    });
}

void NavPointSpawnController::DrawImmediateGui() {
    // The flag is copied into an enemy at spawn, so those already walking keep their state.
    if (engine::GUI::Button(engine::Rect{100, 10, 200, 80}, "Alert")) isAlerted = true;
    if (engine::GUI::Button(engine::Rect{100, 100, 200, 80}, "Change enemy")) ChangeEnemy();
    if (engine::GUI::Button(engine::Rect{100, 190, 200, 80}, "Restart")) engine::SceneManager::LoadScene(0);
    if (isAlerted) engine::GUI::Label(engine::Rect{100, 280, 200, 80}, "Alert", AlertLabelStyle());
}

void NavPointSpawnController::ChangeEnemy() {
    spawning = false;
    // Wraps to the first template: with three of them, index 2 goes to 0. The emptiness check also
    // prevents a modulo by zero.
    if (!enemyObjects.empty()) spwanIndex = (spwanIndex + 1) % static_cast<int>(enemyObjects.size());
    StopRoutine(spawnRoutine);
    for (const engine::Ref<NavPointEnemyController>& enemy : enemyList)
        if (enemy) engine::Destroy(enemy->gameObject());
    enemyList.clear();
    Invoke("StartSpwan", kChangeDelay);
}
