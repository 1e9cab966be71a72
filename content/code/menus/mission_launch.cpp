// The launch side of the menu scene: the save-version gift that every menu
// start runs before the gun page comes up, and the gun imports it meets.

#include "content/code/content_registration.h"
#include "game/menus/gun_lock_timer.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/update_bonuses.h"

namespace content {

// At registration, so a test that records the menu's page calls replaces it.
static const ContentRegistration kMissionLaunch{
    "menus-launch", [] {
        MainMenuController::pages.checkUpdateBonuses = &UpdateBonuses::CheckUpdateBonuses;
        // A gifted gun that was importing ends its import through the timer: keys, list, countdowns.
        UpdateBonuses::resetImportStatus = &GunLockTimer::ResetImportStatus;
    }};

}  // namespace content
