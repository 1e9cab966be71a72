// The facade's counters that the leaderboards mirror.

#include "game/data/player_data.h"
#include "game/services/leaderboards.h"

namespace {
// Writes the player's running totals into the saved record and answers figures read or computed
// from them. A setter replaces the stored total with the value given, adding nothing and checking
// no range. Setters with a leaderboard go through SetCounter, which stores the value, reports that
// same value and then asks for a save; the others store and save without a report.
void SetCounter(int PrefsContainer::*member, int value, void (*report)(int)) {
    PlayerData::prefs().*member = value;
    report(value);
    PlayerData::Save();
}
}  // namespace

// The member and its leaderboard function must be paired by hand: these counters are all ints and
// the report functions share one signature, so the compiler accepts a mismatched pair.
void PlayerData::SetTotalZombieKilled(int value) {
    SetCounter(&PrefsContainer::totalZombieKilled, value, &Leaderboards::UpdateZombieKilled);
}
void PlayerData::SetTotalPreyKilled(int value) {
    SetCounter(&PrefsContainer::totalPreyKilled, value, &Leaderboards::UpdatePreyKilled);
}
void PlayerData::SetTotalHunterKilled(int value) {
    SetCounter(&PrefsContainer::totalHunterKilled, value, &Leaderboards::UpdateHunterKilled);
}
void PlayerData::SetHeadShotsCount(int value) {
    SetCounter(&PrefsContainer::headShotsCount, value, &Leaderboards::UpdateHeadshots);
}
void PlayerData::SetHeartShotsCount(int value) {
    SetCounter(&PrefsContainer::heartShotsCount, value, &Leaderboards::UpdateHeartshots);
}
void PlayerData::SetBrainShotsCount(int value) {
    SetCounter(&PrefsContainer::brainShotsCount, value, &Leaderboards::UpdateBrainShots);
}
void PlayerData::SetLungShotsCount(int value) {
    SetCounter(&PrefsContainer::lungShotsCount, value, &Leaderboards::UpdateLungshots);
}
void PlayerData::SetTimeBonusesGained(int value) {
    SetCounter(&PrefsContainer::timeBonusesGained, value, &Leaderboards::UpdateTimeBonus);
}
void PlayerData::SetAccuracyBonusesGained(int value) {
    SetCounter(&PrefsContainer::accuracyBonusesGained, value, &Leaderboards::UpdateAccuracyBonus);
}
void PlayerData::SetTotalQteWon(int value) {
    SetCounter(&PrefsContainer::totalQteWon, value, &Leaderboards::UpdateQTEWon);
}

float PlayerData::accuracy() {
    const PrefsContainer& record = prefs();
    // No shots yet gives 0 instead of dividing by zero. Otherwise 3 hits in 4 shots give 0.75;
    // without the casts, integer division would give 0.
    if (record.totalShots == 0) return 0;
    return static_cast<float>(record.shotsInTarget) / static_cast<float>(record.totalShots);
}

namespace {
void SetAndSave(int PrefsContainer::*member, int value) {
    PlayerData::prefs().*member = value;
    PlayerData::Save();
}
}  // namespace

void PlayerData::SetXp(int value) {
    SetAndSave(&PrefsContainer::xp, value);
}
void PlayerData::SetRank(int value) {
    SetAndSave(&PrefsContainer::rank, value);
}
// Written out because the flag is a bool and SetAndSave takes only pointers to int members.
void PlayerData::SetUnlimitedEnergy(bool value) {
    prefs().unlimitedEnergy = value;
    Save();
}
// Stores the id even when it is lower than the current one, unlike SetLastMissionsUnlocked, which
// only raises it.
void PlayerData::SetLatestUnlockedMissionID(int value) {
    SetAndSave(&PrefsContainer::latestMissionUnlockedID, value);
}
void PlayerData::SetSessionCnt(int value) {
    SetAndSave(&PrefsContainer::sessionCnt, value);
}
void PlayerData::SetSessionRater(int value) {
    SetAndSave(&PrefsContainer::sessionCntRater, value);
}
void PlayerData::SetTotalShots(int value) {
    SetAndSave(&PrefsContainer::totalShots, value);
}
void PlayerData::SetShotsInTarget(int value) {
    SetAndSave(&PrefsContainer::shotsInTarget, value);
}
void PlayerData::SetTotalDinoKilled(int value) {
    SetAndSave(&PrefsContainer::totalDinoKilled, value);
}
void PlayerData::SetTotalPurchaseCnt(int value) {
    SetAndSave(&PrefsContainer::totalPurchaseCnt, value);
}

// Adds zombie and dino kills only; prey and hunter kills have their own counters and are not part
// of this sum.
int PlayerData::totalHuntings() {
    return prefs().totalZombieKilled + prefs().totalDinoKilled;
}

int PlayerData::totalGoldGained() {
    return prefs().totalGoldGained;
}
