/*
 * Works out what the map page shows for the selected tier and mode: button statuses, mission
 * panel, progress bars and the daily-hunt day. UpdateMissionInfo is the main path and its order
 * matters, since the statuses it sets first decide whether MissionOfMode finds a mission, and that
 * mission then fills the panel. The damage colour outlives this pass: while the equipped gun is
 * too weak, a gun timer listener judges it again. The day counter lives in the preferences, where
 * playing a hunt marks it and a later read advances it.
 */
#include "game/menus/mission_page_stats.h"

#include <cmath>
#include <string>

#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "game/core/global.h"
#include "game/core/int_extensions.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/modificators_manager.h"
#include "game/data/player_data.h"
#include "game/data/stored_date.h"
#include "game/economy/special_offer_manager.h"
#include "game/menus/gun_lock_timer.h"
#include "game/menus/mission_selection_controller.h"
#include "game/mission/daily_hunting_mission_helper.h"
#include "game/mission/game_mission_data.h"
#include "game/ui/tutorial/tutorial_manager.h"

static const StaticReset kReset{"MissionPageStats", &MissionPageStats::ResetForTesting};

namespace {

constexpr std::string_view kLogTag = "[MissionPageStats] ";
constexpr int kDaysPerBar = 7;

MissionModeHandler& ButtonOf(MissionModes mode) {
    return MissionSelectionController::Button(mode);
}

// Completed counts as closed, so a finished mode yields no mission. TimeLocked and NotInitialized
// do not count.
[[nodiscard]] bool IsClosed(MissionModeStatus status) noexcept {
    return status == MissionModeStatus::Locked || status == MissionModeStatus::Completed ||
           status == MissionModeStatus::TutorialLocked;
}

// The tier's rolled freelance mission, or the tutorial's own one on tier 1 until the
// tutorial has played it.
std::shared_ptr<GameMissionData> FreelanceOf(MissionModes mode, int selectedMap) {
    const bool prey = mode == MissionModes::FreelancePrey;
    const TutorialStep completed =
        prey ? TutorialStep::CompletedFreelance1 : TutorialStep::CompletedFreelance2;
    // Only tier 1 has tutorial missions, and prey and hunter each wait for their own step, so one
    // can already be rolled while the other is still scripted.
    if (selectedMap == 1 && !TutorialManager::StepIsDone(completed)) {
        const TutorialMission* row = GameDataHolder::tutorialMissions.Find(prey ? "prey" : "predator");
        if (row == nullptr) return nullptr;
        // Each call builds a new object and puts it in tier 1's slot, index 0, replacing what was
        // there. Do not expect the same pointer from two calls.
        auto mission = std::make_shared<GameMissionData>(*row, mode);
        (prey ? PlayerData::freelancePreyMapsRandom : PlayerData::freelanceHunterMapsRandom)[0] = mission;
        return mission;
    }
    return prey ? PlayerData::GetFreelancePrey(selectedMap) : PlayerData::GetFreelanceHunter(selectedMap);
}

}  // namespace

void MissionPageStats::ResetForTesting() noexcept {
    panel = {};
    missionBar = bossBar = dailyBar = {};
    dailyHuntingMissionHelper = {};
}

// ---- the page update ----

void MissionPageStats::UpdateMissionInfo(int selectedLevelID, int selectedBossID, int selectedMap) {
    // The helper is optional; an empty reference just skips this step.
    if (auto helper = dailyHuntingMissionHelper.Get()) helper->Init();
    MissionSelectionController::missionCompleted = false;
    const float factor = GoldFactor();
    const bool unlocked = CheckTierStatus(selectedMap);
    const bool mainDone = TutorialManager::IsMainDone();
    // Once the main tutorial is done, the freelance buttons are opened without asking for their
    // own tutorial lock; before that, CheckFreelanceStatus asks each one.
    if (unlocked && mainDone) {
        ButtonOf(MissionModes::FreelancePrey).SetMissionStatus(MissionModeStatus::Available);
        ButtonOf(MissionModes::FreelanceHunter).SetMissionStatus(MissionModeStatus::Available);
    } else {
        CheckFreelanceStatus(unlocked ? MissionModeStatus::Available : MissionModeStatus::Locked);
    }
    SetDailyHuntStatus(unlocked ? MissionModeStatus::Available : MissionModeStatus::Locked, mainDone);

    // Must follow the status updates above, because the lookup refuses a mode by its button's
    // status and would otherwise judge the previously shown tier.
    const std::shared_ptr<GameMissionData> mission =
        MissionOfMode(selectedLevelID, selectedBossID, selectedMap);
    // No mission is a normal outcome, for example on a locked tier. The rest of the update is
    // skipped, so nothing below has to handle null.
    if (!mission) {
        MissionSelectionController::SetModeUnavailable();
        return;
    }
    MissionSelectionController::selectedMission = mission;
    panel.waterReq = mission->IsUnderwater();
    SetRecommendedDamage(mission->recommendedDamage, selectedMap);
    panel.objective = mission->GetLevelDescriptionData(GameMissionData::DescriptionOccurence::MissionPage);
    // A daily hunt pays its own reward kind and amount, untouched by the gold factor. The other
    // modes pay gold, raised by a running extra-cash offer.
    if (PlayerData::activeMode == MissionModes::DailyHunting) {
        panel.rewardText = IntExtensions::ToStringCurrency(mission->rewardQuant, Global::numberFormat);
        panel.rewardID = mission->rewardID;
    } else {
        panel.rewardText =
            IntExtensions::ToStringCurrency(ShownGold(mission->goldSuccess, factor), Global::numberFormat);
        panel.rewardID = 3;  // gold
    }
    MissionSelectionController::SaveGameMissionData(mission);
}

std::shared_ptr<GameMissionData> MissionPageStats::MissionOfMode(int selectedLevelID, int selectedBossID,
                                                                 int selectedMap) {
    // A tier read through the per-tier arrays must be one with missions.
    if (MissionSelectionController::IsComingSoon(selectedMap)) return nullptr;
    switch (PlayerData::activeMode) {
        case MissionModes::Mission:
            // The lock check also covers IDs without a row, so the table is indexed only with an
            // ID that was found. Bosses follow the same pattern.
            if (IsMissionLocked(selectedLevelID)) return nullptr;
            return std::make_shared<GameMissionData>(GameDataHolder::missions[selectedLevelID],
                                                     MissionModes::Mission);
        case MissionModes::Boss:
            if (IsBossLocked(selectedBossID)) return nullptr;
            return std::make_shared<GameMissionData>(GameDataHolder::bosses[selectedBossID],
                                                     MissionModes::Boss);
        case MissionModes::FreelancePrey:
        case MissionModes::FreelanceHunter:
            // Only Locked stops freelance. A TutorialLocked button still gets a mission, which on
            // tier 1 can be the tutorial's own.
            if (ButtonOf(PlayerData::activeMode).missionStatus() == MissionModeStatus::Locked) return nullptr;
            // A tier without a rollable row keeps an empty slot: the mode has nothing to play.
            return FreelanceOf(PlayerData::activeMode, selectedMap);
        case MissionModes::DailyHunting: {
            const MissionModeStatus status = ButtonOf(MissionModes::DailyHunting).missionStatus();
            if (status == MissionModeStatus::Locked || status == MissionModeStatus::TimeLocked)
                return nullptr;
            const DailyHunting* row =
                GameDataHolder::dailyHuntingMissions.Find(PlayerData::GetCurrentDailyHuntingMission());
            if (row == nullptr) return nullptr;
            return std::make_shared<GameMissionData>(*row, MissionModes::DailyHunting);
        }
        case MissionModes::None:
            return nullptr;
    }
    // Every enumerator returns above; this is reached only by a value outside the enumeration.
    return nullptr;
}

// Despite its name, failStatus is simply the status to use when no special lock applies, and it is
// Available on an unlocked tier.
void MissionPageStats::SetDailyHuntStatus(MissionModeStatus failStatus, bool mainDone) {
    MissionModeHandler& daily = ButtonOf(MissionModes::DailyHunting);
    if (!mainDone && daily.IsTutorialLocked()) {
        daily.SetMissionStatus(MissionModeStatus::TutorialLocked);
        return;
    }
    // A time lock holds until the countdown ends or the daily-hunt helper unlocks it.
    if (daily.missionStatus() != MissionModeStatus::TimeLocked) daily.SetMissionStatus(failStatus);
}

// Also serves as the existence check for MissionOfMode, so the lookup must stay part of it.
bool MissionPageStats::IsMissionLocked(int missionID) {
    return missionID > GameDataHolder::missions.Count() ||
           GameDataHolder::missions.Find(missionID) == nullptr ||
           IsClosed(ButtonOf(MissionModes::Mission).missionStatus());
}

bool MissionPageStats::IsBossLocked(int bossID) {
    return bossID > GameDataHolder::bosses.Count() || GameDataHolder::bosses.Find(bossID) == nullptr ||
           IsClosed(ButtonOf(MissionModes::Boss).missionStatus());
}

// With tier 2 as the latest, maps 1 and 2 pass and map 3 does not.
bool MissionPageStats::CheckTierStatus(int selectedMap) {
    return PlayerData::latestTier() >= selectedMap;
}

void MissionPageStats::CheckFreelanceStatus(MissionModeStatus failStatus) {
    for (MissionModes mode : {MissionModes::FreelancePrey, MissionModes::FreelanceHunter}) {
        MissionModeHandler& button = ButtonOf(mode);
        // Judged per button, so one freelance mode can stay tutorial-locked while the other takes
        // the passed status.
        button.SetMissionStatus(button.IsTutorialLocked() ? MissionModeStatus::TutorialLocked : failStatus);
    }
}

void MissionPageStats::ClearPanel() {
    // Without this, a gun timer finishing later would write a damage figure into the cleared
    // panel.
    GunLockTimer::onComplete.Remove(&MissionPageStats::UpdateRecommendedDamage);
    panel = {};
}

// ---- rewards and damage ----

float MissionPageStats::GoldFactor() {
    // The modifier is a percentage on top of the full amount: a value of 50 gives a factor of 1.5.
    if (SpecialOfferManager::activeOffer() != SpecialOfferManager::SpecialOfferType::ExtraCash) return 1.0f;
    return 1.0f + static_cast<float>(
                      Vexmo::ProjectModificators::ModificatorsManager::Instance().GetInt("ExtraCash")) /
                      100.0f;
}

// At a factor of 1.5, 15 gold gives 22.5 and shows 22, while 17 gives 25.5 and shows 26.
int MissionPageStats::ShownGold(int goldSuccess, float factor) {
    // nearbyint keeps the default rounding mode: halves go to the even neighbour.
    return static_cast<int>(std::nearbyint(factor * static_cast<float>(goldSuccess)));
}

void MissionPageStats::UpdateRecommendedDamage() {
    const std::shared_ptr<GameMissionData>& mission = MissionSelectionController::selectedMission;
    // With no mission selected, -1 stands for "no requirement" and brings the normal colour back.
    SetRecommendedDamage(mission ? mission->recommendedDamage : -1, MissionSelectionController::selectedMap);
}

void MissionPageStats::SetRecommendedDamage(int damage, int selectedMap) {
    panel.recommendedDamage = damage;
    // Listening only while the equipped gun is too weak: an import that makes
    // it strong enough turns the verdict.
    GunLockTimer::onComplete.Remove(&MissionPageStats::UpdateRecommendedDamage);
    // Comes after the listener was removed, so a panel without a requirement does not keep
    // listening either.
    if (damage < 0) {
        panel.damageColor = DamageColor::Normal;
        return;
    }
    const Gun gun = GameDataHolder::GetEquippedGun();
    const auto check = [&](int gunDamage, DamageColor fail) {
        // Equal damage is enough: against 150, a gun with 150 is recommended and one with 149 is
        // weak.
        const bool weak = gunDamage < damage;
        panel.damageColor = weak ? fail : DamageColor::Recommended;
        if (weak) GunLockTimer::onComplete.Add(&MissionPageStats::UpdateRecommendedDamage);
    };
    switch (PlayerData::activeMode) {
        case MissionModes::Boss:
            // A weak gun gets the lock colour for a boss and only a warning in the other modes.
            check(gun.damage, DamageColor::Lock);
            break;
        case MissionModes::FreelancePrey:
        case MissionModes::FreelanceHunter: {
            // The gun's underwater damage counts if the tier's freelance mission is underwater;
            // with no mission the normal damage is used.
            const std::shared_ptr<GameMissionData> rolled = FreelanceOf(PlayerData::activeMode, selectedMap);
            const bool underwater = rolled && rolled->IsUnderwater();
            check(underwater ? gun.damageUnderwater : gun.damage, DamageColor::Warning);
            break;
        }
        case MissionModes::Mission:
        case MissionModes::DailyHunting:
            check(gun.damage, DamageColor::Warning);
            break;
        // No verdict for this mode; the colour keeps its earlier value.
        case MissionModes::None:
            break;
    }
}

// ---- progress bars ----

void MissionPageStats::SetBar(ModeBar& bar, MissionModeStatus status, int done, int total) {
    switch (status) {
        case MissionModeStatus::Completed:
            // Ignores the done count, which comes from the selected row and stops one short of its
            // number.
            bar = {std::to_string(total) + " / " + std::to_string(total), 1};
            break;
        case MissionModeStatus::Available:
            // Three of ten done reads "3 / 10" and fills 0.3. The total is a divisor, so it must
            // not be zero.
            bar = {std::to_string(done) + " / " + std::to_string(total),
                   static_cast<float>(done) / static_cast<float>(total)};
            break;
        case MissionModeStatus::TutorialLocked:
            bar = {"", 0};
            break;
        case MissionModeStatus::TimeLocked:
        case MissionModeStatus::Locked:
            bar = {"0 / " + std::to_string(total), 0};
            break;
        // Leaves the bar as it was until the button has a real status.
        case MissionModeStatus::NotInitialized:
            break;
    }
}

void MissionPageStats::UpdateBars(int selectedLevelID, int selectedBossID) {
    // Rows are numbered from 1 and the selected one is still to be played, so mission 4 means 3
    // done. A missing row counts as none.
    const auto doneOf = [](const BasicMission* row) { return row != nullptr ? row->mission - 1 : 0; };
    SetBar(missionBar, ButtonOf(MissionModes::Mission).missionStatus(),
           doneOf(GameDataHolder::missions.Find(selectedLevelID)),
           MissionSelectionController::kMissionsPerTier);
    SetBar(bossBar, ButtonOf(MissionModes::Boss).missionStatus(),
           doneOf(GameDataHolder::bosses.Find(selectedBossID)), MissionSelectionController::kBossesPerTier);
    if (ButtonOf(MissionModes::DailyHunting).missionStatus() == MissionModeStatus::TutorialLocked) {
        dailyBar = {"", 0};
        return;
    }
    // Not a plain read: it can advance the stored day, so refreshing the bars may write the
    // preferences.
    const int day = getDailyHuntingDay();
    // The label is the day alone, while the fill is measured against a week: day 3 fills 3/7,
    // about 0.43.
    dailyBar = {std::to_string(day), static_cast<float>(day) / kDaysPerBar};
}

// ---- the daily-hunt button ----

void MissionPageStats::UnlockDailyHunt(int selectedMap) {
    MissionModeHandler& daily = ButtonOf(MissionModes::DailyHunting);
    // The end of a time lock must not open a button that is locked for another reason.
    if (daily.missionStatus() == MissionModeStatus::Locked) return;
    if (daily.IsTutorialLocked()) {
        daily.iconEnabled = false;
        daily.SetMissionStatus(MissionModeStatus::TutorialLocked);
        return;
    }
    // The tier is checked again because a time lock hides it: the map may now show a tier the
    // player has not reached.
    daily.SetMissionStatus(CheckTierStatus(selectedMap) ? MissionModeStatus::Available
                                                        : MissionModeStatus::Locked);
}

void MissionPageStats::LockDailyHunt() {
    MissionModeHandler& daily = ButtonOf(MissionModes::DailyHunting);
    // A full lock outranks the time lock and is kept; if it were replaced, UnlockDailyHunt would
    // no longer stop at it.
    if (daily.missionStatus() != MissionModeStatus::Locked)
        daily.SetMissionStatus(MissionModeStatus::TimeLocked);
}

void MissionPageStats::EndDailyHunt() {
    // The boss button decides here, not the tier check UnlockDailyHunt uses, so its status has to
    // be up to date before this is called.
    if (ButtonOf(MissionModes::Boss).missionStatus() == MissionModeStatus::Available)
        SetDailyHuntAvailable();
    else
        SetDailyHuntLocked();
}

void MissionPageStats::SetDailyHuntAvailable() {
    MissionModeHandler& daily = ButtonOf(MissionModes::DailyHunting);
    if (daily.IsTutorialLocked()) {
        daily.SetMissionStatus(MissionModeStatus::TutorialLocked);
        daily.iconEnabled = false;
        return;
    }
    daily.iconEnabled = true;
    daily.SetMissionStatus(MissionModeStatus::Available);
}

// Sets the full lock whatever the status was, even over a time lock, which SetDailyHuntStatus
// would have kept.
void MissionPageStats::SetDailyHuntLocked() {
    MissionModeHandler& daily = ButtonOf(MissionModes::DailyHunting);
    daily.iconEnabled = true;
    daily.SetMissionStatus(MissionModeStatus::Locked);
}

// ---- the day counter ----

int MissionPageStats::getDailyHuntingDay() {
    int day = engine::Prefs::GetInt(kDayKey, 0);
    const engine::DateTime now = engine::DateTime::Now();
    // Starting from now means that a missing or unreadable date puts both moments in the same
    // period, so the day does not advance.
    engine::DateTime last = now;
    if (engine::Prefs::HasKey(kDateKey)) {
        const std::string text = engine::Prefs::GetString(kDateKey);
        if (const std::optional<engine::DateTime> parsed = StoredDate::Parse(text))
            last = *parsed;
        else
            engine::Log(std::string(kLogTag) + "unreadable daily-hunt date \"" + text + "\", taken as today");
    }
    // Two conditions: a restart lies between the last play and now, and that play has not been
    // counted. With day 2 stored and the mark at 1, the first read after the restart gives 3 and
    // clears the mark; the next read stays at 3. A gap of several days still adds just one.
    if (RestartTime(now) > RestartTime(last) && engine::Prefs::GetInt(kUpKey, 0) == 1) {
        ++day;
        engine::Prefs::SetInt(kDayKey, day);
        engine::Prefs::SetInt(kUpKey, 0);
        engine::Prefs::Save();
    }
    return PrintDay(day);
}

// Only records the play; the day moves on at a read after the next restart. Playing twice before
// that sets the same mark again, so it counts once.
void MissionPageStats::playDailyHunting() {
    engine::Prefs::SetString(kDateKey, StoredDate::NowText());
    engine::Prefs::SetInt(kUpKey, 1);
    engine::Prefs::Save();
}
