// The mission set-up's development start: a map scene opened straight, without
// the start-up, brings up what the start-up and the Map page would have: the
// local record, the tables and a selected mission with its gun.

#include <memory>
#include <stdexcept>
#include <string>

#include "game/core/global.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/economy/shop_controller.h"
#include "game/loading/startup/main_loader.h"
#include "game/mission/game_controller.h"
#include "game/mission/mission_initializer.h"
#include "game/player/input/flow_manager.h"
#include "game/player/input/multi_pad_controller.h"
#include "game/ui/tutorial/tutorial_manager.h"

namespace {

// One template serves tables with different row types, as long as GameMissionData can be built
// from the row and a mode. A missing row throws instead of giving an empty mission; number 7 with
// the bosses table reports "no row 7 in the bosses table".
template <class Table>
GameMissionData RowOf(const Table& table, int number, MissionModes mode, const char* name) {
    const auto* row = table.Find(number);
    if (row == nullptr) {
        throw std::invalid_argument("the development start has no row " + std::to_string(number) +
                                    " in the " + name + " table");
    }
    return GameMissionData(*row, mode);
}

// Tutorial rows are found by name, not by number. The caller chooses the mode, because it need not
// match modeToRun.
GameMissionData TutorialRow(const char* name, MissionModes mode) {
    const TutorialMission* row = GameDataHolder::tutorialMissions.Find(name);
    if (row == nullptr)
        throw std::invalid_argument(std::string("the development start has no tutorial \"") + name + "\"");
    return GameMissionData(*row, mode);
}

}  // namespace

// The order carries the data: the local record is loaded first, then the tables that the mission
// is looked up in. The finished mission is published last, where TakeSelectedMission picks it up.
// If a lookup throws, the selected mission stays untouched.
void MissionInitializer::DevelopmentStart() {
    MainLoader::debugStart = true;
    if (PlayerPrefsController* prefs = PlayerPrefsController::Instance()) {
        prefs->Init();
        prefs->LoadPrefsLocal(true);
    }
    // Default for a development start; DevelopmentTutorial replaces it with tutStep when
    // testTutorial is on.
    TutorialManager::step = TutorialStep::TutorialFinished;
    GameDataHolder::Init();

    GameMissionData mission = DevelopmentMission();
    // Equals (startGun - 1) * kStepsPerGun + upgradeLvl, with both fields counted from 1. Group 1
    // at level 1 gives id 1, and group 2 at level 1 gives kStepsPerGun + 1.
    PlayerData::SetEquippedGunID(upgradeLvl + startGun * GameDataHolder::kStepsPerGun -
                                 GameDataHolder::kStepsPerGun);
    if (testTutorial) DevelopmentTutorial(mission);

    FlowManager::Create();
    Global::Init();
    ShopController::Init();
    if (MultiPadController* pads = MultiPadController::Instance()) pads->Init();
    Global::SetActivePage(Global::MenuPages::Ingame);
    GameController::inGameControlActive = true;
    // Applied after the tutorial may have swapped the row, so the forced enemy holds for either
    // mission. The kill zone is widened to Any along with it.
    if (forceEnemy) {
        mission.targetEnemy.enemyID = forcedEnemyID;
        mission.killType = HitBoxType::Any;
        mission.targetEnemy.maximumInMission = 1;
    }
    PlayerData::selectedMissionGameData = std::make_shared<GameMissionData>(std::move(mission));
}

GameMissionData MissionInitializer::DevelopmentMission() const {
    switch (modeToRun) {
        case MissionModes::Mission:
            return RowOf(GameDataHolder::missions, defaultMissionNo, modeToRun, "missions");
        case MissionModes::Boss:
            return RowOf(GameDataHolder::bosses, defaultMissionNo, modeToRun, "bosses");
        case MissionModes::FreelancePrey:
            return RowOf(GameDataHolder::freelancePreyMissions, defaultMissionNo, modeToRun,
                         "freelance prey");
        case MissionModes::FreelanceHunter:
            return RowOf(GameDataHolder::freelanceHunterMissions, defaultMissionNo, modeToRun,
                         "freelance hunter");
        case MissionModes::DailyHunting:
            return RowOf(GameDataHolder::dailyHuntingMissions, defaultMissionNo, modeToRun, "daily hunting");
        case MissionModes::None:
            break;
    }
    // Reached by None and by a mode that has no case above.
    return defaultMission;
}

// The tutorial asked for, from its step, with the boost lessons passed or not.
void MissionInitializer::DevelopmentTutorial(GameMissionData& mission) const {
    MainLoader::debugStart = true;
    switch (modeToRun) {
        case MissionModes::None:
            // None selects the basic tutorial here, but the mission itself is given the Mission
            // mode, so IsMission holds for it.
            mission = TutorialRow("basic", MissionModes::Mission);
            // The basic tutorial runs as after the start-up.
            MainLoader::debugStart = false;
            break;
        case MissionModes::FreelanceHunter:
            mission = TutorialRow("predator", MissionModes::FreelanceHunter);
            break;
        case MissionModes::FreelancePrey:
            mission = TutorialRow("prey", MissionModes::FreelancePrey);
            break;
        // Other modes keep the row DevelopmentMission chose; only the tutorial progress below
        // changes.
        default:
            break;
    }
    TutorialManager::step = tutStep;
    // Cleared before the boost branch, which may record an event that would otherwise be lost.
    TutorialManager::completedEvents.clear();
    if (tutorialBoosts) {
        TutorialManager::TutorialEventCompleted(TutorialEvent::InfraTutorialComplete);
        TutorialManager::qteStep = QTETutStep::QTETutorialComplete;
        TutorialManager::infravisionStep = InfravisionTutStep::InfravisionTutorialComplete;
    } else {
        // Set back explicitly, so that progress already held in these statics does not count the
        // boost lessons as passed.
        TutorialManager::qteStep = QTETutStep::NotTrigerred;
        TutorialManager::infravisionStep = InfravisionTutStep::NotTrigerred;
    }
    // Set ahead of Save so that it is already in force during that call.
    PlayerPrefsController::forceSave = true;
    TutorialManager::Save(false);
}
