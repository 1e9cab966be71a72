#include "game/menus/top_bar_controller.h"

#include "game/core/static_reset.h"
#include "game/data/player_data.h"

void TopBarController::QuickUpdateTopBar() {
    currentCash = PlayerData::gold();
    currentDiamonds = PlayerData::diamonds();
}

void TopBarController::UpdateExperience(const std::function<void()>& onAnimEnd,
                                        const std::function<void()>& onRecursionEnded) {
    if (onRecursionEnded) onRecursionEnded();
    if (onAnimEnd) onAnimEnd();
}

static const StaticReset kReset{"TopBarController", &TopBarController::ResetForTesting};
