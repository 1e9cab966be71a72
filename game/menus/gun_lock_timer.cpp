/*
 * Counts down the stored gun imports and completes them. Init and ResetLock pass through the
 * groups with Run, which works out the seconds left from the stored start and length and launches
 * a TimerRoutine for a group that is importing. That routine reports through updateTimer and at
 * the end calls GunImported, which clears the stored keys and raises the owned level. The handle
 * list and both events are static state shared by these methods. A finished group's keys must be
 * gone before ResetLock runs, or its import would start again.
 */
#include "game/menus/gun_lock_timer.h"

#include <string_view>

#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/core/time.h"
#include "game/core/constants.h"
#include "game/core/global.h"
#include "game/core/routine_manager.h"
#include "game/core/static_reset.h"
#include "game/data/player_data.h"
#include "game/data/stored_date.h"
#include "game/menus/gun_selection_controller.h"
#include "game/menus/gun_upgrade_helper.h"
#include "game/menus/mission_page_popups.h"

namespace {

constexpr std::string_view kLogTag = "[GUN IMPORT] ";
constexpr float kTickSeconds = 0.5f;

const StaticReset kReset{"GunLockTimer", &GunLockTimer::ResetForTesting};

}  // namespace

void GunLockTimer::ResetForTesting() noexcept {
    gunLockTimerList.clear();
    updateTimer.Clear();
    onComplete.Clear();
}

std::string GunLockTimer::DateKey(int group) {
    return "gunImportDatePrefs" + std::to_string(group);
}

std::string GunLockTimer::TimeKey(int group) {
    return "gunImportTimePrefs" + std::to_string(group);
}

void GunLockTimer::OnPaused(bool paused) {
    if (!paused) ResetLock();
}

void GunLockTimer::Init() {
    for (int group = 0; group < Constants::gunCount; ++group) Run(group);
}

void GunLockTimer::Run(int group) {
    // A missing length reads as 0, so a group without an import ends here and gets no countdown.
    const int seconds = engine::Prefs::GetInt(TimeKey(group), 0);
    if (seconds < 1) return;
    // A missing start text falls back to now, which gives the import its full length.
    const std::string dateText = engine::Prefs::GetString(DateKey(group), StoredDate::NowText());
    float lockTime = 0;
    if (const std::optional<engine::DateTime> started = StoredDate::Parse(dateText)) {
        // With a length of 600 s and 90.7 s passed, 510 s are left; after 700 s the result is -100
        // and the routine completes without waiting.
        const double elapsed = (engine::DateTime::Now() - *started).TotalSeconds();
        // Whole seconds, truncated toward zero; a clock set back lengthens the import.
        lockTime = static_cast<float>(static_cast<double>(seconds) -
                                      static_cast<double>(static_cast<long long>(elapsed)));
    } else {
        engine::LogWarning(std::string(kLogTag) + "unreadable start \"" + dateText + "\" of gun group " +
                           std::to_string(group) + ": the import completes now");
        lockTime = -1;
    }
    const double startTime = engine::Time::time();
    auto& slot = gunLockTimerList[group];
    // The group's earlier countdown is stopped first, so a repeated Run does not leave two
    // routines that would both deliver a level.
    if (slot) RoutineManager::Instance().StopC(slot);
    slot = TimerRoutine(group, startTime, lockTime);
    RoutineManager::LaunchRoutine(slot);
}

engine::Routine GunLockTimer::TimerRoutine(int group, double startTime, float lockTime) {
    float elapsed = 0;
    double last = startTime;
    updateTimer.Fire(group, lockTime);
    // Time is summed from the clock, not from the tick length, so late wake-ups do not add up to a
    // drift. With 1.2 s left and exact ticks, the loop ends at 1.5 s and the last update reports
    // -0.3.
    while (lockTime >= elapsed) {
        co_await engine::WaitSeconds(kTickSeconds);
        const double now = engine::Time::time();
        elapsed += static_cast<float>(now - last);
        last = now;
        updateTimer.Fire(group, lockTime - elapsed);
    }
    // GunImported restarts every countdown, this one included: stopping it
    // ends it after this step, so the completion event still goes out.
    GunImported(group);
    onComplete.Fire();
    // The Map page's gun warnings look again at the guns the player has now.
    MissionPagePopups::gunImportCompleted.Fire();
}

void GunLockTimer::StopTimer(int group) {
    const auto found = gunLockTimerList.find(group);
    if (found == gunLockTimerList.end() || !found->second) return;
    RoutineManager::Instance().StopC(found->second);
}

void GunLockTimer::ResetLock() {
    for (auto& [group, routine] : gunLockTimerList) {
        if (routine) RoutineManager::Instance().StopC(routine);
    }
    // Goes out before the restarts, so the first update of a running import can show its countdown
    // again.
    updateTimer.Fire(-1, -1.0f);
    for (int group = 0; group < Constants::gunCount; ++group) Run(group);
}

void GunLockTimer::ResetImportStatus(int gunNo) {
    // Deleting the length is what keeps ResetLock from restarting this group: Run then reads 0 and
    // returns.
    engine::Prefs::DeleteKey(DateKey(gunNo));
    engine::Prefs::DeleteKey(TimeKey(gunNo));
    PlayerData::SetGunImportComplete(gunNo);
    ResetLock();
}

void GunLockTimer::GunImported(int gunNo) {
    ResetImportStatus(gunNo);
    const int level = PlayerData::GetOwnedGun(gunNo) + 1;
    PlayerData::SetOwnedGun(gunNo, level);
    PlayerData::SetGunStatus(gunNo, GunStatus::Owned);
    engine::Log(std::string(kLogTag) + "gun group " + std::to_string(gunNo) + " delivered level " +
                std::to_string(level));
    const GunSelectionController* page = GunSelectionController::instance.Get();
    if (Global::ActivePage() == Global::MenuPages::Gun && page != nullptr &&
        page->selectedGunGroup == gunNo) {
        // With the page on this group the animation takes over and the equipped gun is not touched
        // here.
        if (GunUpgradeHelper* helper = GunUpgradeHelper::instance.Get()) {
            helper->StartScopeUpgradeAnimationIn();
            return;
        }
    }
    if (PlayerData::equippedGunGroup() != gunNo) return;
    // Ids run on from group to group, with levels counted from 1: if a group had 5 ids, level 3 of
    // group 2 would be 2 * 5 + 3 = 13.
    const int gunID = gunNo * Constants::gunUpgradeCount + level;
    PlayerData::SetEquippedGunID(gunID);
    PlayerData::prefs().lastEquippedGunID = gunID;
    PlayerData::Save();
}
