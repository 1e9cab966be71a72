#include "game/data/player_prefs_controller.h"

#include <algorithm>
#include <vector>

#include "engine/app/prefs.h"
#include "engine/base/format.h"
#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/core/time.h"
#include "game/core/epoch_extensions.h"
#include "game/core/global.h"
#include "game/core/global_helper.h"
#include "game/core/saturating_add.h"
#include "game/core/static_reset.h"
#include "game/data/distributed_prefs.h"
#include "game/data/player_data.h"
#include "game/data/prefs_container_json.h"
#include "game/fx/sound_manager.h"
#include "game/loading/main_loader.h"
#include "game/mission/game_status_holder.h"
#include "game/player/options.h"
#include "game/services/leaderboards.h"
#include "game/ui/tutorial_manager.h"

namespace {

constexpr int kStandardGunID = 16;  // group index 1 at level 1
constexpr int kLastTier = 5;
constexpr int kUnlockedEveryLoad = 1;  // a daily-hunt lock of this reason is lifted at every load

float UnscaledNow() {
    return static_cast<float>(engine::Time::unscaledTime());
}

}  // namespace

// --- engine callbacks ---

void PlayerPrefsController::FrameUpdate() {
    if (!unreported.empty() && engine::Time::frameCount() > handedFrame) ReportSaves();
    // A write the writer thread could not finish (a full disk) held the
    // record: it is written again until one lands.
    if (changePending && canSave()) SavePrefs();
}

void PlayerPrefsController::OnDeactivated() {
    // Deactivation stops the late save; left set, lateSave would swallow every
    // later request. The change is remembered and written once active again.
    if (!lateSave) return;
    lateSave = false;
    changePending = true;
}

void PlayerPrefsController::OnPaused(bool paused) {
    if (paused) WritePendingNow("the pause");
}

void PlayerPrefsController::OnQuit() {
    PersistentSingleton::OnQuit();
    WritePendingNow("the quit");
}

// --- static commands and queries ---

bool PlayerPrefsController::canSave() {
    return !saveLock && GameStatusHolder::gameStatus != GameStatus::Ingame &&
           TutorialManager::StepIsDone(TutorialStep::ShootAndKill);
}

void PlayerPrefsController::AddTotalGoldGained(int amount) {
    PrefsContainer& record = PlayerData::prefs();
    record.totalGoldGained = SaturatingAdd(record.totalGoldGained, amount);
    Leaderboards::UpdateGoldGained(record.totalGoldGained);
    if (GameStatusHolder::gameStatus == GameStatus::Menu) Leaderboards::SendLeaderboards();
}

void PlayerPrefsController::DeleteAll() {
    // A player whose record could not be read starts the tutorial again, and
    // the tutorial wipes the store: the kept text must outlive that wipe.
    const bool hasUnreadable = engine::Prefs::HasKey(unreadablePrefsName);
    const std::string unreadable = engine::Prefs::GetString(unreadablePrefsName);
    DistributedPrefs::DeleteAll();
    if (hasUnreadable) engine::Prefs::SetString(unreadablePrefsName, unreadable);
    DistributedPrefs::Save();
}

bool PlayerPrefsController::WaitUntilSaved(engine::SaveTicket ticket) {
    const bool isWritten = engine::Prefs::WaitFor(ticket);
    ReportSaves();
    return isWritten;
}

void PlayerPrefsController::LoadGameData() {
    PrefsContainer& record = PlayerData::prefs();
    // A record made or read before the offer table was in has a short history.
    if (record.specialOfferContainer) record.specialOfferContainer->FitToTable();
    Options::SetMusicOn(record.musicEnabled);
    Options::SetSoundOn(record.soundEnabled);

    // A malformed statistic is logged and read as empty: it must never stop the content load.
    PlayerData::energySpentOnMap =
        GlobalHelper::ReadStoredObject<engine::Int32Dictionary>(PlayerData::kEnergySpentOnMapsKey);
    PlayerData::energySpentOnFreelanceMap =
        GlobalHelper::ReadStoredObject<engine::Int32Dictionary>(PlayerData::kEnergySpentOnFreelanceMapsKey);
    const auto results =
        GlobalHelper::ReadStoredObject<engine::CappedBoolQueue>(PlayerData::kLastMissionsSuccessRateKey);
    // Nothing readable gives a queue without a cap; the game keeps ten results.
    PlayerData::lastMissionsSuccessRate = results == engine::CappedBoolQueue{}
                                              ? LimitedConcurrentQueue<bool>(PlayerData::kLastMissionsKept)
                                              : LimitedConcurrentQueue<bool>(results.size, results.items);

    const int gun =
        TutorialManager::StepIsDone(TutorialStep::BuyFirstGun) ? record.lastEquippedGunID : kStandardGunID;
    PlayerData::SetSelectedGunID(gun);
    PlayerData::SetEquippedGunID(gun);

    PlayerData::latestPlayedTier = std::min(PlayerData::latestTier(), kLastTier);
}

// --- instance commands ---

void PlayerPrefsController::Init() {
    if (init) return;
    init = true;
    timeSavedPrefs = engine::DateTime::Now();
}

void PlayerPrefsController::LoadPrefsLocal(bool setLoaded) {
    tmpJson = engine::Prefs::GetString(fullPrefsName, "");
    LoadPrefsLate(setLoaded);
}

void PlayerPrefsController::LoadPrefsLate(bool setLoaded) {
    if (!prefsContainer || builtFrom != tmpJson) BuildRecord();
    UnlockDailyHuntOfReasonOne();
    if (setLoaded) Global::prefsLoaded = true;
}

void PlayerPrefsController::SavePrefs() {
    if (!canSave()) {
        // The tutorial rule drops requests as it always did; a mission or the
        // lock only defers them.
        if (saveLock || GameStatusHolder::gameStatus == GameStatus::Ingame) changePending = true;
        return;
    }
    changePending = false;
    if (!lateSave) {
        lateSave = true;
        if (forceSave && Global::prefsLoaded) {
            forceSave = false;
            QuickSavePrefs("a forced request");
            lateSave = false;
        } else {
            // A forced request before the record is loaded waits for the load
            // in the late save instead of being dropped.
            forceSave = false;
            LateSave();
        }
    }
    lastSaveTime = UnscaledNow();
}

engine::SaveTicket PlayerPrefsController::QuickSavePrefs(std::string_view reason) {
    if (!prefsContainer) return {};
    PrefsContainer& record = *prefsContainer;
    saveText = engine::ToJson(record);
    // The text just made carries the previous timestamp; the next save writes this one.
    record.timestamp = EpochExtensions::ToEpochTime(engine::DateTime::UtcNow());
    const std::string summary = engine::Format("{0};{1};{2};{3}", record.xp, record.latestBossUnlockedID,
                                               record.latestMissionUnlockedID, record.timestamp);
    engine::Prefs::SetString(shortPrefsName, summary);
    engine::Prefs::SetString(fullPrefsName, saveText);
    // Flushed at once: a kill in the foreground would otherwise lose the whole
    // session. The merged save comes at most once a second; the frame pays for
    // the text, the writer thread for the disk. Whether it landed is known
    // when it is reported; a failed one leaves the record dirty for the next.
    changePending = false;
    const engine::SaveTicket ticket = engine::Prefs::Save();
    unreported.push_back({ticket, std::string(reason)});
    handedFrame = engine::Time::frameCount();
    return ticket;
}

void PlayerPrefsController::LateSave() {
    StopLateSave();
    lateSaveC = StartRoutine(LateSaveRoutine());
}

void PlayerPrefsController::AuthenticationSucceeded(std::string_view message) {
    Leaderboards::AuthenticationSucceeded(message);
    MainLoader::PlayGameServicesEnd = true;
    firstSilent = true;
}

void PlayerPrefsController::AuthenticationFailed(std::string_view /*message*/) {
    MainLoader::PlayGameServicesEnd = true;
    if (!Global::prefsLoaded) LoadPrefsLate(true);
}

void PlayerPrefsController::ResetForTesting() {
    PersistentSingleton::ResetForTesting();
    prefsContainer.reset();
    tmpJson.reset();
    builtFrom.reset();
    lateSave = false;
    lastSaveTime = 0;
    saveLock = false;
    forceSave = false;
    firstSilent = true;
    LoadPrefsWaitTime = 12;
    LoadPrefsWaitTimer = 0;
    conflictShowed = false;
    shortSnapshotLoaded = false;
    saveInProgress = false;
    unreported.clear();
    untoldMerges = 0;
    handedFrame = 0;
    init = false;
    timeSavedPrefs = {};
    loadDataType = LoadDataType::none;
    changePending = false;
}

// --- private ---

engine::Routine PlayerPrefsController::LateSaveRoutine() {
    co_await engine::WaitSeconds(1);
    // Quick while loaded; before the load, poll each second, and after the
    // fourth poll also wait for ten quiet seconds.
    int retries = 0;
    while ((UnscaledNow() - lastSaveTime < waitTime && retries > 3) || !Global::prefsLoaded) {
        co_await engine::WaitSeconds(1);
        ++retries;
    }
    QuickSavePrefs(kMergedChanges);
    lateSave = false;
}

void PlayerPrefsController::BuildRecord() {
    builtFrom = tmpJson;
    if (tmpJson && tmpJson->empty()) {
        prefsContainer.emplace();
        prefsContainer->Init();
        return;
    }
    std::optional<PrefsContainer> read = tmpJson ? ReadRecord(*tmpJson) : std::nullopt;
    if (read) {
        prefsContainer = std::move(read);
    } else {
        if (tmpJson) KeepUnreadableText(*tmpJson, "not a record", "starting from a fresh record");
        prefsContainer.emplace();
        prefsContainer->Init();
    }
    SoundManager::muteSound.Fire();
    PlayerData::SetGold(prefsContainer->gold, false);
    PlayerData::SetDiamonds(prefsContainer->diamonds, false);
}

std::optional<PrefsContainer> PlayerPrefsController::ReadRecord(std::string_view text) {
    const std::optional<engine::Json> json = engine::TryParseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    // A member of the wrong type keeps its default and the rest of the player's
    // progress is read; the next save would write those defaults over the stored
    // values, so the text is kept first, as an unreadable one is.
    PrefsContainer record;
    const std::vector<std::string> mismatches = engine::FromJsonValueListingMismatches(*json, record);
    if (!mismatches.empty()) {
        KeepUnreadableText(text,
                           engine::Format("{0} member(s) of the wrong type, the first: {1}",
                                          mismatches.size(), mismatches.front()),
                           "keeping every member that reads");
    }
    record.FillMissingMembers();
    for (const std::string& change : record.RestoreShapes())
        engine::LogWarning(std::string(kLogTag) + "The stored record was mended: " + change);
    return record;
}

void PlayerPrefsController::KeepReadText(std::string_view reason, std::string_view outcome) {
    if (builtFrom && !builtFrom->empty()) KeepUnreadableText(*builtFrom, reason, outcome);
}

void PlayerPrefsController::KeepUnreadableText(std::string_view text, std::string_view reason,
                                               std::string_view outcome) {
    // The first unreadable text is most likely the player's real progress; a
    // later one would be a fresh record gone bad and must not replace it.
    const bool kept = !engine::Prefs::HasKey(unreadablePrefsName);
    if (kept) {
        engine::Prefs::SetString(unreadablePrefsName, text);
        DistributedPrefs::Save();
    }
    engine::LogError(engine::Format(
        "{0}The stored record could not be read ({1}, {2} characters); {3} under \"{4}\"; {5}", kLogTag,
        reason, text.size(), kept ? "kept" : "an earlier one is kept", unreadablePrefsName, outcome));
}

void PlayerPrefsController::UnlockDailyHuntOfReasonOne() {
    const PrefsContainer& record = *prefsContainer;
    if (record.dailyHuntLocked != 1 || record.dailyHuntLockReason != kUnlockedEveryLoad) return;
    PlayerData::SetDailyHuntLocked(0);
    PlayerData::SetDailyHuntLockReason(0);
    PlayerData::SetDailyHuntUnlockDate("");
}

void PlayerPrefsController::WritePendingNow(std::string_view reason) {
    if ((lateSave || changePending) && prefsContainer && Global::prefsLoaded &&
        TutorialManager::StepIsDone(TutorialStep::ShootAndKill)) {
        StopLateSave();
        QuickSavePrefs(reason);
        lateSave = false;
    }
    // What follows may be a kill: every save handed over is on disk, and told, first.
    if (!unreported.empty()) WaitUntilSaved(unreported.back().ticket);
}

void PlayerPrefsController::ReportSaves() {
    if (unreported.empty()) return;
    engine::Prefs::WaitFor(unreported.back().ticket);
    // Saves handed over in one frame are one line: the newest holds them all.
    std::vector<std::string> reasons;
    for (const HandedSave& save : unreported) {
        if (engine::Prefs::StateOf(save.ticket) != engine::SaveState::written) {
            // A failed write is tried again until one lands; a store with no
            // folder takes no save at all, and trying again cannot change that.
            if (save.ticket.number != 0) changePending = true;
            continue;
        }
        if (save.reason == kMergedChanges) {
            ++untoldMerges;
        } else if (std::find(reasons.begin(), reasons.end(), save.reason) == reasons.end()) {
            reasons.push_back(save.reason);
        }
    }
    unreported.clear();
    // A background merge alone says nothing a reader can use: it is told with
    // the next save that has a reason.
    if (reasons.empty()) return;
    std::string line = std::string(kLogTag) + "the record is saved: " + engine::Join(", ", reasons);
    if (untoldMerges > 0) {
        line += " (and " + std::to_string(untoldMerges) +
                (untoldMerges == 1 ? " background merge" : " background merges") + " since the last line)";
    }
    untoldMerges = 0;
    engine::Log(line);
}

void PlayerPrefsController::StopLateSave() {
    if (lateSaveC) StopRoutine(lateSaveC);
    lateSaveC = {};
}

static const StaticReset kReset{"PlayerPrefsController", &PlayerPrefsController::ResetForTesting};
