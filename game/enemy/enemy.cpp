/*
 * Fills an enemy's description from one of three StringManager templates, picked by which
 * measurements are given.
 */
#include "game/enemy/enemy.h"

#include <string>
#include <vector>

#include "engine/base/number_text.h"
#include "game/data/string_manager.h"

void Enemy::SetInformationTemplate(float height, float length) {
    const std::string heightText = engine::ToString(height);
    const std::string lengthText = engine::ToString(length);
    // Exactly -1 counts as absent: height 3 with length -1 fails this test and the next, and takes
    // the height-only text.
    if (height != -1 && length != -1) {
        enemyInformaction = StringManager::GetData("missionBossDescription", {heightText, lengthText});
    } else if (height == -1) {
        enemyInformaction = StringManager::GetData("missionBossDescription_length", {lengthText});
    } else {
        enemyInformaction = StringManager::GetData("missionBossDescription_height", {heightText});
    }
}
