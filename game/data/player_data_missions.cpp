// The facade's session state of the map page: the chosen mode and mission,
// the freelance missions offered per map, and the play time shown in the profile.

#include <cstddef>

#include "game/data/player_data.h"
#include "game/economy/playtime_timer.h"
#include "game/menus/mission_selection_controller.h"
#include "game/mission/game_mission_data.h"

std::shared_ptr<GameMissionData> PlayerData::GetFreelancePrey(int selectedMap) {
    const std::shared_ptr<GameMissionData>& pick =
        freelancePreyMapsRandom.at(static_cast<std::size_t>(selectedMap - 1));
    if (!pick) MissionSelectionController::RandomFreelancePreyInTier(selectedMap);
    return pick;
}

std::shared_ptr<GameMissionData> PlayerData::GetFreelanceHunter(int selectedMap) {
    const std::shared_ptr<GameMissionData>& pick =
        freelanceHunterMapsRandom.at(static_cast<std::size_t>(selectedMap - 1));
    if (!pick) MissionSelectionController::RandomFreelanceHunterInTier(selectedMap);
    return pick;
}

std::string PlayerData::timeSpentInGame() {
    return PlaytimeTimer::FormatTimeWithLetter(prefs().timeSpentInGame);
}

void PlayerData::ResetMissionsForTesting() noexcept {
    activeMode = MissionModes::None;
    selectedMissionGameData.reset();
    freelancePreyMapsRandom = {};
    freelanceHunterMapsRandom = {};
}
