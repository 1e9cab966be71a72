#include "game/menus/main_menu_controller.h"

#include "game/core/static_reset.h"

namespace {
const StaticReset kReset{"MainMenuController", &MainMenuController::ResetForTesting};
}
