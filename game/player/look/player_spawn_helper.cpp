/*
 * Places the rig at the chosen spawn point, then passes that point to the movement controller. The
 * rig is the player transform's parent; the player itself is put back to the rig's origin. If the
 * index is out of range or its link is empty, the rig stays where it is and a fallback point
 * supplies the slide distances.
 */
#include "game/player/look/player_spawn_helper.h"

#include "game/core/global_helper.h"
#include "game/mission/game_controller.h"
#include "game/mission/mission_initializer.h"

void PlayerSpawnHelper::SpawnPlayer(int i) {
    engine::Transform* hero = player.Get();
    const auto index = static_cast<std::size_t>(i);
    PlayerMove* point = i >= 0 && index < playerSpawnPoints.size() ? playerSpawnPoints[index].Get() : nullptr;
    if (hero != nullptr && point != nullptr) {
        if (engine::Transform* rig = hero->parent()) {
            const engine::Vector3 at = point->transform().position();
            // Underwater the rig goes one unit below the point; elsewhere TerrainFloor supplies
            // the position.
            rig->SetPosition(MissionInitializer::isUnderwater ? at - engine::Vector3::up()
                                                              : GlobalHelper::TerrainFloor(at));
            hero->SetLocalPosition(engine::Vector3::zero());
            if (const engine::Transform* axis = point->axisObject.Get()) rig->SetRotation(axis->rotation());
        }
    }
    ShowSpawnObjects(i);
    if (point == nullptr) {
        // A missing point slides 3 units each way.
        if (!fallbackPoint) fallbackPoint = engine::Ref<PlayerMove>(gameObject().AddComponent<PlayerMove>());
        point = fallbackPoint.Get();
    }
    // Comes after the placing, because SetMoveDistance measures from the rig's current position
    // and right axis.
    if (auto* movement = moveController.Get()) movement->SetMoveDistance(*point);
    GameController::SetStartHeroRotation();
}

void PlayerSpawnHelper::ShowSpawnObjects(int i) {
    if (spawnSpecificObjects.empty()) return;
    for (const auto& entry : spawnSpecificObjects) {
        if (auto* object = entry.Get()) object->SetActive(false);
    }
    const auto index = static_cast<std::size_t>(i);
    // An index without an entry leaves all the listed objects hidden.
    if (i < 0 || index >= spawnSpecificObjects.size()) return;
    if (auto* object = spawnSpecificObjects[index].Get()) object->SetActive(true);
}
