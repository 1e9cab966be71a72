/*
 * Fills the two holders of the saved record with missions drawn from the table. Two lists go with
 * them: restrictedMissionsNo holds the ids a weighted draw must skip, and activeMissions leads
 * progress from a mission id to its holder. Init brings both in line with the record before it
 * draws, since the draws read them. A draw runs from RandomMission through the weighted pick and
 * CopyFromRow, which sets goal and reward, to SaveDailyMission, which changes holder and lists
 * together. Play-time progress follows the clock's tick instead of the id.
 */
#include "game/economy/daily_mission_manager.h"

#include <algorithm>
#include <string>

#include "engine/base/date_time.h"
#include "engine/math/random.h"
#include "game/core/app_state_event_dispatcher.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/prefs_container.h"
#include "game/data/stored_date.h"
#include "game/data/string_manager.h"
#include "game/economy/daily_item_controller.h"
#include "game/economy/economy_tuning.h"
#include "game/economy/playtime_timer.h"
#include "game/mission/mission_progress_controller.h"
#include "game/services/notification_main.h"

namespace {
const StaticReset kReset{"DailyMissionManager", &DailyMissionManager::ResetForTesting};

constexpr float kFullWeight = 100;

std::optional<DailyMissionData>& Holder(int holderNo) {
    return PlayerData::prefs().dailyMissionData.at(static_cast<std::size_t>(holderNo));
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

void DailyMissionManager::SetActive(int holderNo, int missionNo) {
    for (ActiveMissionInfo& entry : activeMissions) {
        if (entry.holderNo == holderNo) {
            entry.missionNo = missionNo;
            return;
        }
    }
    activeMissions.push_back({holderNo, missionNo});
}

// A missing, empty or unreadable date counts as due. Otherwise only calendar dates are compared:
// after a draw at 23:50 the next is due at 00:10, while a stored date later than today waits.
bool DailyMissionManager::NewDrawDue() {
    const std::optional<std::string>& text = PlayerData::prefs().lastMissionDate;
    if (!text || text->empty()) return true;
    const std::optional<engine::DateTime> last = StoredDate::Parse(*text);
    return !last || last->Date() < engine::DateTime::Now().Date();
}

void DailyMissionManager::Init() {
    PrefsContainer& prefs = PlayerData::prefs();
    // The hunt and the results page report progress by mission id.
    MissionProgressController::onDailyMissionProgress.Remove(&DailyMissionManager::AddDailyMissionProgress);
    // Removed first, so that a second Init does not make each report count twice.
    MissionProgressController::onDailyMissionProgress.Add(&DailyMissionManager::AddDailyMissionProgress);
    restrictedMissionsNo.clear();
    for (int h = 0; h < kHolderCount; ++h) {
        const std::optional<DailyMissionData>& mission = Holder(h);
        if (!mission) continue;
        restrictedMissionsNo.push_back(mission->id);
        SetActive(h, mission->id);
        CheckIfPlaytimeMission(*mission, h);
    }
    if (!prefs.tutorialDailyMissionRandomed) {
        RandomTutorialDailyMissions();
        prefs.lastMissionDate = StoredDate::NowText();
    } else if (NewDrawDue()) {
        RandomAllMissions();
        prefs.lastMissionDate = StoredDate::NowText();
    }
    PlayerData::Save();
}

void DailyMissionManager::AddDailyMissionProgress(int delta, int missionNo) {
    for (const ActiveMissionInfo& entry : activeMissions) {
        if (entry.missionNo != missionNo) continue;
        if (std::optional<DailyMissionData>& mission = Holder(entry.holderNo)) {
            mission->progress += static_cast<float>(delta);
            PlayerData::Save();
        }
        return;
    }
}

// Only the progress entry goes. The mission stays in its holder and its id stays restricted, so
// the next weighted draw for that holder still passes over it.
void DailyMissionManager::DailyCompleted(int missionHolderNo) {
    std::erase_if(activeMissions, [missionHolderNo](const ActiveMissionInfo& entry) {
        return entry.holderNo == missionHolderNo;
    });
}

// SaveDailyMission restricts the id it stores, so the second holder's search passes the first
// one's row. A holder for which no row is left keeps what it had, and the flag is set all the
// same.
void DailyMissionManager::RandomTutorialDailyMissions() {
    const ContentDictionary<int, DailyMissionData>& table = GameDataHolder::dailyMissions;
    for (int h = 0; h < kHolderCount; ++h) {
        for (int k = 0; k < table.Count(); ++k) {
            const DailyMissionData* row = table.Find(k);
            if (row && row->inTutorial && !Contains(restrictedMissionsNo, row->id)) {
                SaveDailyMission(h, CopyFromRow(*row));
                break;
            }
        }
    }
    PlayerData::prefs().tutorialDailyMissionRandomed = true;
}

void DailyMissionManager::RandomAllMissions() {
    // Both go before the draws: CheckIfPlaytimeMission returns at once for other ids, so a tick
    // left subscribed would add minutes to whatever mission replaced the play-time one.
    PlaytimeTimer::RemoveTimeStamp(kPlayTimeStamp);
    PlaytimeTimer::Instance().tickAction.Remove(&DailyMissionManager::SavePlayTimeMission);
    // With missions 3 and 4 held, holder 0 draws while both are restricted. If it gets 7, holder 1
    // draws with 7 and 4 restricted, so 3 is open to it.
    RandomMission(0);
    RandomMission(1);
}

void DailyMissionManager::RandomMission(int holderNo) {
    const ContentDictionary<int, DailyMissionData>& table = GameDataHolder::dailyMissions;
    float restrictedWeight = 0;
    std::vector<MissionRandomData> candidates;
    for (int k = 0; k < table.Count(); ++k) {
        const DailyMissionData* row = table.Find(k);
        if (!row) continue;
        if (Contains(restrictedMissionsNo, row->id)) {
            restrictedWeight += static_cast<float>(row->probability);
        } else if (row->isRandom && row->probability >= 1) {
            candidates.push_back({k, static_cast<float>(row->probability)});
        }
    }
    // The weights left out make the others' share of 100 larger; at 100 or more
    // there is no share left to scale by, so the table's weights stand.
    if (restrictedWeight >= 1 && restrictedWeight < kFullWeight) {
        // Restricted weights of 10 and 15 give a scale of 100 / 75, so a weight of 30 becomes 40.
        // The candidates share one factor, so their odds against each other do not change.
        const float scale = kFullWeight / (kFullWeight - restrictedWeight);
        for (MissionRandomData& candidate : candidates) candidate.probability *= scale;
    }
    if (std::optional<DailyMissionData> picked = RandomItemWithProbalility(candidates)) {
        SaveDailyMission(holderNo, *picked);
        return;
    }
    // No candidate: the first random row not in the other holder, so a claimed
    // mission is never kept for another day.
    const std::optional<DailyMissionData>& other = Holder(1 - holderNo);
    // The holder's own id is not excluded here, so its mission may return as a fresh copy. Taking
    // 1 − holderNo as the other holder holds only while there are two.
    for (int k = 0; k < table.Count(); ++k) {
        const DailyMissionData* row = table.Find(k);
        if (row && row->isRandom && !(other && other->id == row->id)) {
            SaveDailyMission(holderNo, CopyFromRow(*row));
            return;
        }
    }
}

std::optional<DailyMissionData> DailyMissionManager::RandomItemWithProbalility(
    std::vector<MissionRandomData>& candidates) {
    if (candidates.empty()) return std::nullopt;
    float total = 0;
    for (const MissionRandomData& candidate : candidates) total += candidate.probability;
    // The running sum is walked until it passes x: weights 30, 10 and 60 with x = 35 give sums 30
    // and 40, so the second is chosen. The comparison is strict, so an x equal to the total passes
    // every entry and falls to the unweighted pick below.
    const float x = total * engine::Random::value();
    float running = 0;
    std::size_t chosen = candidates.size();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        running += candidates[i].probability;
        if (x < running) {
            chosen = i;
            break;
        }
    }
    if (chosen == candidates.size()) {
        chosen = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())));
        // Read before the erase, after which the index would name another candidate or none.
        const int no = candidates[chosen].no;
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(chosen));
        return CopyFromRow(GameDataHolder::dailyMissions[no]);
    }
    return CopyFromRow(GameDataHolder::dailyMissions[candidates[chosen].no]);
}

// Releases the old id before the holder is overwritten, as it can be read only from there, then
// lists the new one. It does not save; Init does that once after its draws.
void DailyMissionManager::SaveDailyMission(int dailyHolderNo, const DailyMissionData& mission) {
    std::optional<DailyMissionData>& holder = Holder(dailyHolderNo);
    if (holder) {
        const auto old = std::find(restrictedMissionsNo.begin(), restrictedMissionsNo.end(), holder->id);
        if (old != restrictedMissionsNo.end()) restrictedMissionsNo.erase(old);
    }
    SetActive(dailyHolderNo, mission.id);
    restrictedMissionsNo.push_back(mission.id);
    holder = mission;
    CheckIfPlaytimeMission(mission, dailyHolderNo);
}

// Only the copy is raised, so the table row stays as loaded for the next draw. applyModificator
// both switches the raise on and picks which extra quantity is added.
DailyMissionData DailyMissionManager::CopyFromRow(const DailyMissionData& row) {
    DailyMissionData mission = row;
    mission.targetQuantity =
        row.missionTargetQuantityMax > row.missionTargetQuantityMin
            ? engine::Random::Range(row.missionTargetQuantityMin, row.missionTargetQuantityMax)
            : row.missionTargetQuantityMin;
    if (row.applyModificator >= 1) {
        mission.targetQuantity += GetAdditionalMissionKills(row.applyModificator);
        mission.rewardQuantity += GetAdditionalMissionReward();
    }
    return mission;
}

// With the goal reached, the stamp and the tick handler go. Otherwise the handler is subscribed
// only if the stamp was added, and removed first so that one tick counts once.
void DailyMissionManager::CheckIfPlaytimeMission(const DailyMissionData& mission, int holderNo) {
    if (mission.id != PLAY_FOR) return;
    EventExtensions::EventDelegate<>& tick = PlaytimeTimer::Instance().tickAction;
    if (mission.progress >= static_cast<float>(mission.targetQuantity)) {
        PlaytimeTimer::RemoveTimeStamp(kPlayTimeStamp);
        tick.Remove(&DailyMissionManager::SavePlayTimeMission);
    } else if (PlaytimeTimer::AddTimeStamp(kPlayTimeStamp)) {
        playTimeMissionNo = holderNo;
        tick.Remove(&DailyMissionManager::SavePlayTimeMission);
        tick.Add(&DailyMissionManager::SavePlayTimeMission);
    }
}

// Runs on the tick until the goal is reached, then unsubscribes itself. A negative stamp or an
// empty holder adds nothing. The record is changed in memory; this method does not save it.
void DailyMissionManager::SavePlayTimeMission() {
    const float stamp = PlaytimeTimer::GetTimeStampAndUpdate(kPlayTimeStamp);
    if (stamp < 0) return;
    const float minutes = PlaytimeTimer::Instance().GetPlaytimeInMinutesFromTime(stamp);
    std::optional<DailyMissionData>& mission = Holder(playTimeMissionNo);
    if (!mission) return;
    mission->progress += minutes;
    if (mission->progress >= static_cast<float>(mission->targetQuantity)) {
        PlaytimeTimer::RemoveTimeStamp(kPlayTimeStamp);
        PlaytimeTimer::Instance().tickAction.Remove(&DailyMissionManager::SavePlayTimeMission);
    }
}

namespace {
// The first key from 1 to n − 1 whose threshold lies above the player's
// unlocked mission; n when there is none.
int FirstThresholdAbove(int n) {
    // Key 0 is never tested, so with a single row the loop does not run and n comes back. A
    // threshold equal to the unlocked mission counts as reached.
    const int unlocked = PlayerData::GetLastMissionsUnlockedGlobal();
    for (int k = 1; k < n; ++k) {
        if (unlocked < GameDataHolder::dailyQuestMod[k].lastMission) return k;
    }
    return n;
}
}  // namespace

// Uses the last row reached. With thresholds 0, 10 and 20, an unlocked mission of 12 gives k = 2
// and row 1; 25 gives k = 3, which is n, and row 2.
int DailyMissionManager::GetAdditionalMissionKills(int modNo) {
    const int n = GameDataHolder::dailyQuestMod.Count();
    if (n == 0) return 0;
    const int k = FirstThresholdAbove(n);
    const DailyQuestMod& mod = GameDataHolder::dailyQuestMod[k < n ? k - 1 : n - 1];
    if (modNo == 1) return mod.aditionalQuant1;
    if (modNo == 2) return mod.aditionalQuant2;
    return 0;
}

int DailyMissionManager::GetAdditionalMissionReward() {
    const int n = GameDataHolder::dailyQuestMod.Count();
    if (n == 0) return 0;
    const int k = FirstThresholdAbove(n);
    const int row = k == 1 ? 0 : (k < n ? k : n - 1);
    return GameDataHolder::dailyQuestMod[row].additionalRewardQuant;
}

// Going to the background and quitting plan the same reminder.
void DailyMissionManager::SetupNotif() {
    AppStateEventDispatcher::WillPause.Remove(&DailyMissionManager::SetNotification);
    AppStateEventDispatcher::WillPause.Add(&DailyMissionManager::SetNotification);
    AppStateEventDispatcher::WillQuit.Remove(&DailyMissionManager::SetNotification);
    AppStateEventDispatcher::WillQuit.Add(&DailyMissionManager::SetNotification);
}

void DailyMissionManager::SetNotification() {
    if (!DailyItemController::IsClaimedToday()) return;
    const PrefsContainer& prefs = PlayerData::prefs();
    if (prefs.newHuntWaiting != 0 && prefs.dailyHuntLocked != 1) return;
    const engine::DateTime now = engine::DateTime::Now();
    const int hour = EconomyTuning::kDailyMissionNotifHour.Get();
    // With the hour at 12, leaving at 09:40 plans the reminder for 12:00 the same day; from 12:00
    // on none is planned.
    if (now.Hour() >= hour) return;
    if (NotificationMain* notifications = NotificationMain::Instance.Get()) {
        notifications->CreateNotification(
            now.Date().AddHours(hour), StringManager::Get("notificationTitle_daily_missions"),
            StringManager::Get("notificationDesc_daily_missions"), kNotificationId);
    }
}

void DailyMissionManager::ResetForTesting() noexcept {
    restrictedMissionsNo.clear();
    activeMissions.clear();
    playTimeMissionNo = 0;
}
