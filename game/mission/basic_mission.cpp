/*
 * Answers questions about one mission row, looking enemy kinds up in the enemies table and adding
 * up the row's own counts.
 */
#include "game/mission/basic_mission.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/data/game_data_holder.h"

bool BasicMission::EnemySpawnData::IsHunter() const {
    return GameDataHolder::enemies[enemyID].type == TypesOfEnemies::Hunter;
}

int BasicMission::GetTargetTemplateID() const {
    return GameDataHolder::enemies[targetEnemy.enemyID].templateID;
}

int BasicMission::CountMissionEnemies() const noexcept {
    // A freelance target kind holds the int maximum, so the sum saturates instead of wrapping.
    std::int64_t count = targetEnemy.maximumInMission;
    if (fakeEnemies) {
        for (const EnemySpawnData& fake : *fakeEnemies) count += fake.maximumInMission;
    }
    // The int maximum plus 5 fakes is 2147483652 in 64 bits and is returned as 2147483647.
    return static_cast<int>(
        std::clamp<std::int64_t>(count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int BasicMission::GetDifferentEnemyTypes() const noexcept {
    // The target kind counts even when its maximum is 0; fakes of 3, 0 and 2 then give 3 kinds.
    int kinds = 1;
    if (fakeEnemies) {
        for (const EnemySpawnData& fake : *fakeEnemies) {
            if (fake.maximumInMission > 0) ++kinds;
        }
    }
    return kinds;
}
