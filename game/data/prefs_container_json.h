/*
 * Describes the player record and its bounty entries to the engine's JSON code as compile-time
 * tables that pair a stored key with a pointer to its member. The structs hold no logic of their
 * own: a member travels to and from the text only if it has an entry here. The daily-mission and
 * special-offer members rely on the descriptions in the two included headers. Nothing here checks
 * list lengths or number ranges; PrefsContainer::RestoreShapes mends those after a load.
 */
#pragma once
// The stored form of the saved player record: one JSON object, a key per
// member under the member's own name, in declaration order.
// dailyHuntForceState is stored too: left out, the first daily hunts started
// over on every launch (readers skip unknown keys, so older builds still read it).
// queuedAchievements is new in the same way: a text without it has nothing queued.
// handledTransactions too: a text without it has granted no store transaction yet.

#include "engine/base/json_fields.h"
#include "game/data/prefs_container.h"
#include "game/economy/daily_mission_data_json.h"
#include "game/economy/special_offer_container_json.h"

// Must stand before the record's own description is put to use, because bountiesData holds values
// of this type and C++ requires a specialisation to be declared before anything would instantiate
// the general template.
template <>
struct engine::JsonFields<PrefsContainer::BountyState> {
    // unlockState is stored as its plain number, so kCompletedReported and kRewardClaimed are part
    // of the saved format. With either constant changed, a bounty saved as −634337 would no longer
    // compare equal to the claimed state.
    static constexpr auto fields =
        std::make_tuple(Field("progress", &PrefsContainer::BountyState::progress),
                        Field("unlockState", &PrefsContainer::BountyState::unlockState));
};

// The members differ in type, and so do the pointers to them, which is why the entries form a
// tuple and not an array.
template <>
struct engine::JsonFields<PrefsContainer> {
    using P = PrefsContainer;
    // A new member needs an entry here and an initial value that suits older texts, since a text
    // without its key leaves nothing to read: queuedAchievements, for instance, is then absent.
    // Renaming a key cuts off the value saved under the old one, because unknown keys are skipped.
    // The compiler does not compare the key with the member: "gold" paired with &P::diamonds would
    // build, as both are int, and would swap balances in existing saves. Check both halves of an
    // entry when adding or moving one.
    static constexpr auto fields = std::make_tuple(
        Field("xp", &P::xp), Field("timeSpentInGame", &P::timeSpentInGame),
        Field("latestBossUnlockedID", &P::latestBossUnlockedID),
        Field("latestMissionUnlockedID", &P::latestMissionUnlockedID), Field("usableItems", &P::usableItems),
        Field("rank", &P::rank), Field("energy", &P::energy), Field("unlimitedEnergy", &P::unlimitedEnergy),
        Field("timestamp", &P::timestamp), Field("MoPubAdsEnabled", &P::MoPubAdsEnabled),
        Field("ownedGuns", &P::ownedGuns), Field("gunStatus", &P::gunStatus),
        Field("selectedGunID", &P::selectedGunID), Field("importedGunList", &P::importedGunList),
        Field("equippedGunID", &P::equippedGunID), Field("gold", &P::gold), Field("diamonds", &P::diamonds),
        Field("totalGoldGained", &P::totalGoldGained), Field("bountiesData", &P::bountiesData),
        Field("latestTier", &P::latestTier), Field("latestMissionsUnlocked", &P::latestMissionsUnlocked),
        Field("currentDailyHuntingMission", &P::currentDailyHuntingMission),
        Field("freelancePreyPlayedMissions", &P::freelancePreyPlayedMissions),
        Field("freelanceHunterPlayedMissions", &P::freelanceHunterPlayedMissions),
        Field("sessionCnt", &P::sessionCnt), Field("sessionCntRater", &P::sessionCntRater),
        Field("timeBonusesGained", &P::timeBonusesGained),
        Field("noscopeBonusesGained", &P::noscopeBonusesGained),
        Field("accuracyBonusesGained", &P::accuracyBonusesGained),
        Field("headShotsCount", &P::headShotsCount), Field("heartShotsCount", &P::heartShotsCount),
        Field("brainShotsCount", &P::brainShotsCount), Field("lungShotsCount", &P::lungShotsCount),
        Field("totalShots", &P::totalShots), Field("shotsInTarget", &P::shotsInTarget),
        Field("totalZombieKilled", &P::totalZombieKilled), Field("totalDinoKilled", &P::totalDinoKilled),
        Field("totalPreyKilled", &P::totalPreyKilled), Field("totalHunterKilled", &P::totalHunterKilled),
        Field("addTutorialCrystalBullet", &P::addTutorialCrystalBullet),
        Field("totalPurchaseCnt", &P::totalPurchaseCnt), Field("musicEnabled", &P::musicEnabled),
        Field("soundEnabled", &P::soundEnabled), Field("dontsaskEnabled", &P::dontsaskEnabled),
        Field("lastEquippedGunID", &P::lastEquippedGunID), Field("qteWinCnt", &P::qteWinCnt),
        Field("qteFailCnt", &P::qteFailCnt), Field("totalQteWon", &P::totalQteWon),
        Field("dailyHuntLocked", &P::dailyHuntLocked), Field("dailyHuntUnlockDate", &P::dailyHuntUnlockDate),
        Field("dailyHuntLockReason", &P::dailyHuntLockReason),
        Field("lastDailyHuntDate", &P::lastDailyHuntDate), Field("newHuntWaiting", &P::newHuntWaiting),
        Field("AdsAvailable", &P::AdsAvailable), Field("lastDailyDate", &P::lastDailyDate),
        Field("firstDailyRewardDayDate", &P::firstDailyRewardDayDate),
        Field("lastDailyRewardClaimDate", &P::lastDailyRewardClaimDate),
        Field("lastDailyRewardTier", &P::lastDailyRewardTier),
        Field("specialOfferContainer", &P::specialOfferContainer),
        Field("dailyMissionData", &P::dailyMissionData), Field("lastMissionDate", &P::lastMissionDate),
        Field("itemHelperPopupCnt", &P::itemHelperPopupCnt), Field("tutorialEvents", &P::tutorialEvents),
        Field("tutorialState", &P::tutorialState), Field("padConfigurations", &P::padConfigurations),
        Field("lastAppVersion", &P::lastAppVersion), Field("language", &P::language),
        Field("forcedEn", &P::forcedEn), Field("rated", &P::rated),
        Field("tutorialDailyMissionRandomed", &P::tutorialDailyMissionRandomed),
        Field("dailyHuntForceState", &P::dailyHuntForceState),
        Field("queuedAchievements", &P::queuedAchievements),
        Field("handledTransactions", &P::handledTransactions));
};
