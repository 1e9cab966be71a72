/*
 * Keeps the state of the running mission and the outcome of its QTE as static values shared by the
 * whole program. The win and fail setters look like counters but note only the outcome, while the
 * matching getters read the saved counts from the player's prefs, so a get right after a set does
 * not show the value passed.
 */
#include "game/mission/game_status_holder.h"

#include <algorithm>

#include "game/core/saturating_add.h"
#include "game/core/static_reset.h"
#include "game/data/player_data.h"
#include "game/data/prefs_container.h"
#include "game/data/tuning_value.h"
#include "game/services/swrve_user_attributes_manager.h"

namespace {
const StaticReset kReset{"GameStatusHolder", &GameStatusHolder::ResetForTesting};
const TuningInt kQTEMaxPenalties{"QTEMaxPenalties", 3, {0, 100}};  // QTEs counted in one mission
}  // namespace

// Puts the state back to Pregame for a mission; saveProgress, loseReason and spawnTimerModificator
// are left alone and carry over.
void GameStatusHolder::Reset() {
    thisMissionQTEResult = 0;
    SetMissionQTEOccurence(0);
    gameStatus = GameStatus::Pregame;
    levelCompleted = false;
    silentShotActive = false;
    crystalBulletActive = false;
    qteForcing = false;
    killCamActive = false;
    freelanceEnemyAlerted = false;
    ingameCombatEnabled = false;
    spawningDisabled = false;
}

int GameStatusHolder::qteWinCnt() {
    return PlayerData::prefs().qteWinCnt;
}

// The streak itself is written once per mission by the results page; here only
// the outcome is noted.
void GameStatusHolder::SetQteWinCnt(int value) {
    // Any value notes a win, 0 included; only a positive one also raises the success rate.
    thisMissionQTEResult = 1;
    if (value > 0)
        SwrveUserAttributesManager::SetQteSuccessRate(
            SaturatingAdd(SwrveUserAttributesManager::qteSuccessRate(), 1));
}

int GameStatusHolder::qteFailCnt() {
    return PlayerData::prefs().qteFailCnt;
}

void GameStatusHolder::SetQteFailCnt(int /*value*/) {
    thisMissionQTEResult = -1;
}

void GameStatusHolder::SetMissionQTEOccurence(int value) {
    // With a maximum of 3, a value of 5 is stored as 3 and -1 as 0.
    qteOccurence = std::clamp(value, 0, kQTEMaxPenalties.Get());
}

void GameStatusHolder::ResetForTesting() noexcept {
    gameStatus = GameStatus::MainLoader;
    qteForcing = false;
    killCamActive = false;
    crystalBulletActive = false;
    silentShotActive = false;
    ingameCombatEnabled = false;
    freelanceEnemyAlerted = false;
    spawningDisabled = false;
    spawnTimerModificator = 1;
    thisMissionQTEResult = 0;
    saveProgress = false;
    levelCompleted = false;
    loseReason = LoseReason::NotDefined;
    qteOccurence = 0;
}
