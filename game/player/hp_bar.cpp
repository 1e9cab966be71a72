/*
 * Tracks whether the health bar is shown, how full it is and its dividers. SetHP shows a hidden
 * bar by itself, except while the mission waits for its end.
 */
#include "game/player/hp_bar.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/mission/mission_progress_controller.h"

void HPBar::ShowBar() {
    const MissionProgressController* progress = MissionProgressController::instance.Get();
    if (progress && progress->waitingForLevelEnd) {
        HideBar();
        return;
    }
    shown = true;
}

void HPBar::HideBar() {
    shown = false;
}

void HPBar::HideInstant() {
    shown = false;
    gameObject().SetActive(false);
}

void HPBar::SetHP(float fraction) {
    if (fraction < 0) {
        HideInstant();
        return;
    }
    if (!shown) ShowBar();
    // Any health above 0 shows at least `minProgress`, so only exactly 0 looks empty.
    fill = fraction == 0 ? 0.0f : std::clamp(fraction, minProgress, 1.0f);
}

void HPBar::SetDividers(int n) {
    n = std::clamp(n, 0, 2);
    if (n > 0) dividers = n;
}
