/*
 * Connects the countdown's events to the map page and, when the countdown completes, lifts the
 * saved lock. Between activation and deactivation it listens to DailyHuntTimer for the seconds
 * left and the end, and to MissionSelectionController for page changes around map 6. The label is
 * written by UpdateTimer, while ShowTimer only switches the lock's renderers on, so a full display
 * needs both.
 */
#include "game/mission/daily_hunt_timer_updater.h"

#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "game/core/global_helper.h"
#include "game/core/static_reset.h"
#include "game/data/player_data.h"
#include "game/menus/mission_selection_controller.h"
#include "game/mission/daily_hunt_timer.h"

namespace {
const StaticReset kReset{"DailyHuntTimerUpdater", &DailyHuntTimerUpdater::ResetForTesting};
const StaticReset kMapPageReset{"MissionSelectionController daily hunt",
                                &MissionSelectionController::ResetDailyHuntForTesting};
constexpr int kComingSoonMap = 6;

void Show(const engine::Ref<engine::Renderer>& renderer, bool shown) {
    if (engine::Renderer* r = renderer.Get()) r->SetEnabled(shown);
}
}  // namespace

void DailyHuntTimerUpdater::OnActivated() {
    Instance = this;
    // Removed before being added, so a subscription left from an earlier activation is not
    // doubled.
    DailyHuntTimer::updateTimer.Remove(*this, &DailyHuntTimerUpdater::UpdateTimer);
    DailyHuntTimer::updateTimer.Add(*this, &DailyHuntTimerUpdater::UpdateTimer);
    DailyHuntTimer::onComplete.Add(*this, &DailyHuntTimerUpdater::UnlockDailyHunt);
    MissionSelectionController::tier6.Add(*this, &DailyHuntTimerUpdater::HideTimerTier6);
    MissionSelectionController::notier6.Add(*this, &DailyHuntTimerUpdater::HideTimerTier6);
}

void DailyHuntTimerUpdater::OnDeactivated() {
    DailyHuntTimer::updateTimer.Remove(*this, &DailyHuntTimerUpdater::UpdateTimer);
    DailyHuntTimer::onComplete.Remove(*this, &DailyHuntTimerUpdater::UnlockDailyHunt);
    MissionSelectionController::tier6.Remove(*this, &DailyHuntTimerUpdater::HideTimerTier6);
    MissionSelectionController::notier6.Remove(*this, &DailyHuntTimerUpdater::HideTimerTier6);
}

// The last unlocked map itself counts: with 3 as the last, maps up to 3 pass and 4 does not.
bool DailyHuntTimerUpdater::SelectedMapIsUnlocked() {
    return PlayerData::LastUnlockedMap() >= MissionSelectionController::selectedMap;
}

void DailyHuntTimerUpdater::UpdateTimer(float seconds) {
    // −1 is the exact marker ResetLock sends, not a time, so it must not reach FormatTime. The map
    // is checked on every tick because the player can change pages while the countdown runs.
    if (seconds == -1.0f || MissionSelectionController::selectedMap == kComingSoonMap ||
        !SelectedMapIsUnlocked()) {
        HideTimer();
        return;
    }
    if (engine::TextMesh* label = timer.Get()) label->text = GlobalHelper::FormatTime(seconds);
}

void DailyHuntTimerUpdater::ShowTimer() {
    if (!SelectedMapIsUnlocked()) {
        HideTimer();
        return;
    }
    Show(lockBG, true);
    Show(lockSprite, true);
}

void DailyHuntTimerUpdater::HideTimer() {
    Show(lockSprite, SelectedMapIsUnlocked());
    Show(lockBG, false);
    if (engine::TextMesh* label = timer.Get()) label->text.clear();
}

// Bound to both `tier6` and `notier6`, so it checks the page itself; on other maps the display
// stays as it is.
void DailyHuntTimerUpdater::HideTimerTier6() {
    if (MissionSelectionController::selectedMap == kComingSoonMap) HideTimer();
}

void DailyHuntTimerUpdater::UnlockDailyHunt() {
    // The record is cleared before the page is told. With the lock at 0, a later
    // DailyHuntTimer::Run returns at its first check and does not complete the same lock again.
    PlayerData::SetDailyHuntLocked(0);
    PlayerData::SetDailyHuntLockReason(0);
    PlayerData::SetDailyHuntUnlockDate("");
    HideTimer();
    MissionSelectionController::EndDailyHuntLock();
}
