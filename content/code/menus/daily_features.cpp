#include "content/code/menus/daily_features.h"

#include "game/economy/daily_mission_manager.h"
#include "game/menus/main_menu_controller.h"

namespace content {

void BuildDailyFeatures(MainMenuController& menu) {
    // A slot another part already filled (a test's recorder) is kept.
    if (!menu.pages.initDailyMissions) menu.pages.initDailyMissions = [] { DailyMissionManager::Init(); };
}

}  // namespace content
