/*
 * Turns stored counters and the player's record into rates, totals and text attributes. Each
 * counter is a row of one table, reached by its Counter value or by name, and Rate and WholeRate
 * make percentages from pairs of them. PostGameAttributes walks tables that pair a key with a
 * function, so a value is computed only when the list is built. The engine callbacks lead to
 * UpdateAtributes, which does nothing until the player's record is loaded; pause and quit also
 * flush the stored settings.
 */
#include "game/services/swrve_user_attributes_manager.h"

#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/app/prefs.h"
#include "engine/base/format.h"
#include "engine/base/number_text.h"
#include "game/core/constants.h"
#include "game/core/global_helper.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/economy/virtual_currency_controller.h"
#include "game/player/items_activate_helper.h"

using Counter = SwrveUserAttributesManager::Counter;

// One row per counter, in the order of Counter. The won-QTE count keeps the
// key that saved records already hold under another name.
const std::array<StoredCounter, static_cast<std::size_t>(Counter::kCount)>
    SwrveUserAttributesManager::kCounters{{
        {"nonQTEShoots", "SWRVEnonQTEShoots"},
        {"shotInTarget", "SWRVEshotInTarget"},
        {"shotInTargetOrgan", "SWRVEshotInTargetOrgan"},
        {"loseInRow", "SWRVEloseInRow"},
        {"winInRow", "SWRVEwinInRow"},
        {"mainContractsPreyTotal", "SWRVEmainContractsPreyTotal"},
        {"mainContractsPreySuccess", "SWRVEmainContractsPreySuccess"},
        {"mainContractsPredatorTotal", "SWRVEmainContractsPredatorTotal"},
        {"mainContractsPredatorSuccess", "SWRVEmainContractsPredatorSuccess"},
        {"mainContractsTotalSuccess", "SWRVEmainContractsTotalSuccess"},
        {"mainContractsTotal", "SWRVEmainContractsTotal"},
        {"totalMissionPlays", "SWRVEtotalMissionPlays"},
        {"dailyHuntingTotalSuccess", "SWRVEdailyHuntingTotalSuccess"},
        {"dailyHuntingTotal", "SWRVEdailyHuntingTotal"},
        {"freelancePreyTotalSuccess", "SWRVEfreelancePreyTotalSuccess"},
        {"freelancePreyTotal", "SWRVEfreelancePreyTotal"},
        {"freelancePredatorTotalSuccess", "SWRVEfreelancePredatorTotalSuccess"},
        {"freelancePredatorTotal", "SWRVEfreelancePredatorTotal"},
        {"bossTries", "SWRVEbossTries"},
        {"mainContractTries", "SWRVEmainContractTries"},
        {"totalQTELaunched", "SWRVEtotalQTELaunched"},
        {"qteSuccessRate", "SWRVEtotalQTESuccess"},
        {"totalBoostsBought", "SWRVEtotalBoostsBought"},
        {"zoomUsed", "SWRVEzoomUsed"},
        {"boostsSpended", "SWRVEboostsSpended"},
        {"totalWins", "SWRVEtotalWins"},
        {"totalLose", "SWRVEtotalLose"},
        {"failsByPredatorKill", "SWRVEfailsByPredatorKill"},
        {"failsPreysEscape", "SWRVEfailsPreysEscape"},
        {"failsWrongKill", "SWRVEfailsWrongKill"},
        {"failsUserCancel", "SWRVEfailsUserCancel"},
        {"failsTimeEnded", "SWRVEfailsTimeEnded"},
        {"moveJoystickUsed", "SWRVEmoveJoystickUsed"},
        {"userTrigeredReloads", "SWRVEuserTrigeredReloads"},
        {"totalReloads", "SWRVEtotalReloads"},
        {"totalDailyMissionCompleted", "SWRVEtotalDailyMissionCompleted"},
        {"totalDailyMissionClaimed", "SWRVEtotalDailyMissionClaimed"},
        {"qteFirstSectionSuccessClicks", "SWRVEqteFirstSectionSuccessClicks"},
        {"qteFirstSectionTotalClicks", "SWRVEqteFirstSectionTotalClicks"},
        {"qteSecondSectionSuccessClicks", "SWRVEqteSecondSectionSuccessClicks"},
        {"qteSecondSectionTotalClicks", "SWRVEqteSecondSectionTotalClicks"},
        {"qteThirdSectionSuccessClicks", "SWRVEqteThirdSectionSuccessClicks"},
        {"qteThirdSectionTotalClicks", "SWRVEqteThirdSectionTotalClicks"},
        {"totalEnergySpent", "SWRVEtotalEnergySpent"},
        {"totalEnergySpentOnFreelance", "SWRVEtotalEnergySpentOnFreelance"},
    }};

namespace {

// numerator / denominator × 100 in single precision, truncated toward zero; 0 for a zero denominator.
[[nodiscard]] float Rate(int numerator, int denominator) {
    // Without this check 0 / 0 would give NaN, which has no valid conversion to int. A normal
    // case: 2 of 3 gives 0.6667, then 66.67, and returns 66.
    if (denominator == 0) return 0;
    const float share = static_cast<float>(numerator) / static_cast<float>(denominator);
    return std::trunc(share * 100.0f);
}

// Both counts are read from the stored settings at each call, so a rate reflects the last write
// and nothing has to be invalidated.
[[nodiscard]] float Rate(Counter numerator, Counter denominator) {
    return Rate(SwrveUserAttributesManager::Get(numerator), SwrveUserAttributesManager::Get(denominator));
}

// A stored numerator far beyond its denominator gives a rate past the int
// range, whose plain conversion is undefined: such a rate stays at the bound.
[[nodiscard]] int WholeRate(float rate) {
    constexpr float kBound = 2147483648.0f;  // 2^31, exact in a float
    // Uses >= because 2^31 is already one more than the largest int, while the lower test uses <
    // because -2^31 is itself a valid int. A count of 30000000 over 1 gives a rate of 3000000000
    // and returns 2147483647.
    if (rate >= kBound) return std::numeric_limits<int>::max();
    if (rate < -kBound) return std::numeric_limits<int>::min();
    return static_cast<int>(rate);
}

// Rate has already dropped the fraction, so the conversion loses nothing further: 1 of 3 arrives
// as 33.0 and returns 33.
[[nodiscard]] int WholeRate(Counter numerator, Counter denominator) {
    return WholeRate(Rate(numerator, denominator));
}

// One post-game attribute: its key and its value as decimal text.
struct AttributeRow {
    std::string_view key;
    // A function and not a value, so setting up the tables reads no player data;
    // PostGameAttributes calls it for each row it adds. The key is only a view, so it must point
    // at text that outlives the row, as the literals below do.
    std::string (*value)();
};

// Makes one function per getter. Because the getter is a template argument and not a capture, the
// result is a plain function whose address fits AttributeRow::value.
template <int (*Value)()>
std::string IntText() {
    return std::to_string(Value());
}
// The getters used with it below all return what Rate gives, so the floats carry whole numbers.
template <float (*Value)()>
std::string FloatText() {
    return engine::ToString(Value());
}
// Gives the stored count as it is, with no rate worked out from it.
template <Counter C>
std::string CounterText() {
    return std::to_string(SwrveUserAttributesManager::Get(C));
}

using Self = SwrveUserAttributesManager;
// The two balances use the same keys as UserAtributes but come directly from PlayerData.
// canAffordNextGun already returns text, so it needs no wrapper.
constexpr AttributeRow kAlwaysAttributes[] = {
    {"monetization_soft_balance", &IntText<&PlayerData::gold>},
    {"monetization_hard_balance", &IntText<&PlayerData::diamonds>},
    {"can_afford_next_unlocked_weapon", &Self::canAffordNextGun},
    {"missing_X_money_for_next_unlocked_weapon", &IntText<&Self::nextWeaponRemainingMoney>},
};
// Shared by every mode listed in kModeAttributes except FreelancePrey. The three point rows are
// percentages of successful clicks in their section.
constexpr AttributeRow kQteAttributes[] = {
    {"qte_success_rate", &CounterText<Counter::qteSuccessRate>},
    {"qte_point1_success_rate", &IntText<&Self::qteFirstSectionRate>},
    {"qte_point2_success_rate", &IntText<&Self::qteSecondSectionRate>},
    {"qte_point3_success_rate", &IntText<&Self::qteThirdSectionRate>},
};
// Kept apart from kMainRates because the QTE rows come between the two in the Mission list.
constexpr AttributeRow kMainHighest[] = {
    {"highest_main_contracts_completed", &IntText<&Self::highestMainContractCompleted>}};
constexpr AttributeRow kMainRates[] = {
    {"main_contracts_success_rate", &FloatText<&Self::mainContractsTotalRate>},
    {"main_contracts_predator_success_rate", &FloatText<&Self::mainContractsPredatorRate>},
    {"main_contracts_prey_success_rate", &FloatText<&Self::mainContractsPreyRate>},
    {"highest_unlocked_main_contract_tries", &CounterText<Counter::mainContractTries>},
};
// Split from kBossTries for the same reason: the QTE rows sit between them.
constexpr AttributeRow kBossHighest[] = {
    {"highest_mutant_contracts_completed", &IntText<&Self::highestBossCompleted>}};
constexpr AttributeRow kBossTries[] = {{"highest_unlocked_boss_tries", &CounterText<Counter::bossTries>}};
constexpr AttributeRow kFreelancePrey[] = {
    {"freelance_prey_success_rate", &FloatText<&Self::freelancePreyTotalRate>}};
constexpr AttributeRow kFreelancePredator[] = {
    {"freelance_predator_success_rate", &FloatText<&Self::freelancePredatorTotalRate>}};
constexpr AttributeRow kDailyHunting[] = {
    {"daily_hunting_success_rate", &FloatText<&Self::dailyHuntingTotalRate>}};

// The groups a mode adds after the ones every mode adds.
struct ModeAttributes {
    MissionModes mode;
    // Added in array order. An empty span adds no rows, so a mode with fewer than three groups is
    // filled up with {}.
    std::span<const AttributeRow> groups[3];
};
// A mode without a row here gets just the four common attributes. Mission ends up with 4 + 1 + 4 +
// 4 = 13 and FreelancePrey with 4 + 1 = 5. The spans own nothing; they refer to the static tables
// above.
const ModeAttributes kModeAttributes[] = {
    {MissionModes::Mission, {kMainHighest, kQteAttributes, kMainRates}},
    {MissionModes::Boss, {kBossHighest, kQteAttributes, kBossTries}},
    {MissionModes::FreelancePrey, {kFreelancePrey, {}, {}}},
    {MissionModes::FreelanceHunter, {kFreelancePredator, kQteAttributes, {}}},
    {MissionModes::DailyHunting, {kDailyHunting, kQteAttributes, {}}},
};

// Searches in order and takes the first match. With entries (1, 5) and (2, 8), key 2 gives 8 and
// key 3 gives 0, so a map with no entry reads as no energy spent.
[[nodiscard]] int EntryOf(const engine::Int32Dictionary& dictionary, int key) {
    for (const auto& [map, energy] : dictionary.entries) {
        if (map == key) return energy;
    }
    return 0;
}

}  // namespace

// ---- engine callbacks ----

void SwrveUserAttributesManager::OnDeactivated() {
    // Unlike pause and quit, deactivation does not flush the stored settings.
    UpdateAtributes();
}

void SwrveUserAttributesManager::OnPaused(bool /*paused*/) {
    // The flag is ignored, so this runs on going into the background and again on coming back.
    Flush();
}

void SwrveUserAttributesManager::OnQuit() {
    Flush();
}

void SwrveUserAttributesManager::Flush() {
    // UpdateAtributes may return early when no record is loaded; the flush after it still happens,
    // so counters written before then reach the disk.
    UpdateAtributes();
    (void)engine::Prefs::Save();
}

// ---- counters by name ----

const StoredCounter& SwrveUserAttributesManager::Named(std::string_view name) {
    // Compares the name column and not the key, and the two can differ: "qteSuccessRate" finds the
    // row stored under "SWRVEtotalQTESuccess". The returned reference stays valid because the
    // table is static.
    for (const StoredCounter& counter : kCounters) {
        if (counter.name == name) return counter;
    }
    // There is no row to refer to for an unknown name, so callers must pass one of the table's
    // names exactly, including case.
    throw std::invalid_argument("SwrveUserAttributesManager: no counter named " + std::string(name));
}

// ---- derived rates ----

float SwrveUserAttributesManager::overralAccuracy() {
    // Shares its denominator with organTargetAccuracy, so the two can be compared: of 8 shots, 6
    // in the target and 2 in an organ give 75 and 25.
    return Rate(Counter::shotInTarget, Counter::nonQTEShoots);
}
float SwrveUserAttributesManager::organTargetAccuracy() {
    return Rate(Counter::shotInTargetOrgan, Counter::nonQTEShoots);
}
float SwrveUserAttributesManager::mainContractsPreyRate() {
    return Rate(Counter::mainContractsPreySuccess, Counter::mainContractsPreyTotal);
}
float SwrveUserAttributesManager::mainContractsPredatorRate() {
    return Rate(Counter::mainContractsPredatorSuccess, Counter::mainContractsPredatorTotal);
}
float SwrveUserAttributesManager::mainContractsTotalRate() {
    // Uses its own pair of counters and does not add up the prey and predator ones, so code that
    // counts a contract has to raise both sets.
    return Rate(Counter::mainContractsTotalSuccess, Counter::mainContractsTotal);
}
float SwrveUserAttributesManager::dailyHuntingTotalRate() {
    return Rate(Counter::dailyHuntingTotalSuccess, Counter::dailyHuntingTotal);
}
float SwrveUserAttributesManager::freelancePreyTotalRate() {
    return Rate(Counter::freelancePreyTotalSuccess, Counter::freelancePreyTotal);
}
float SwrveUserAttributesManager::freelancePredatorTotalRate() {
    return Rate(Counter::freelancePredatorTotalSuccess, Counter::freelancePredatorTotal);
}
float SwrveUserAttributesManager::bonusTimeBonusRate() {
    // Mixes two sources: the bonuses come from the player's record, the plays from a stored
    // counter. accuracyBonusRate does the same.
    return Rate(PlayerData::prefs().timeBonusesGained, Get(Counter::totalMissionPlays));
}
float SwrveUserAttributesManager::accuracyBonusRate() {
    return Rate(PlayerData::prefs().accuracyBonusesGained, Get(Counter::totalMissionPlays));
}
float SwrveUserAttributesManager::QTESuccessRate() {
    // The counter called qteSuccessRate holds a number of won QTEs, which becomes a percentage
    // only through this division.
    return Rate(Counter::qteSuccessRate, Counter::totalQTELaunched);
}
int SwrveUserAttributesManager::globalSuccessRate() {
    return WholeRate(Counter::totalWins, Counter::totalMissionPlays);
}
int SwrveUserAttributesManager::killedByPredatorFailRate() {
    // The five fail rates share totalLose as denominator, and each is truncated on its own, so
    // they need not add up to 100: three losses with three different causes give 33 + 33 + 33 =
    // 99.
    return WholeRate(Counter::failsByPredatorKill, Counter::totalLose);
}
int SwrveUserAttributesManager::preyEscapedFailRate() {
    return WholeRate(Counter::failsPreysEscape, Counter::totalLose);
}
int SwrveUserAttributesManager::wrongShootFailRate() {
    return WholeRate(Counter::failsWrongKill, Counter::totalLose);
}
int SwrveUserAttributesManager::failsUserCancelRate() {
    return WholeRate(Counter::failsUserCancel, Counter::totalLose);
}
int SwrveUserAttributesManager::timeEndedFailRate() {
    return WholeRate(Counter::failsTimeEnded, Counter::totalLose);
}
int SwrveUserAttributesManager::manualReloads() {
    // A percentage and not a count: 3 reloads by the player out of 12 give 25.
    return WholeRate(Counter::userTrigeredReloads, Counter::totalReloads);
}
int SwrveUserAttributesManager::dailyMissionClaimRate() {
    return WholeRate(Counter::totalDailyMissionClaimed, Counter::totalDailyMissionCompleted);
}
int SwrveUserAttributesManager::qteFirstSectionRate() {
    return WholeRate(Counter::qteFirstSectionSuccessClicks, Counter::qteFirstSectionTotalClicks);
}
int SwrveUserAttributesManager::qteSecondSectionRate() {
    return WholeRate(Counter::qteSecondSectionSuccessClicks, Counter::qteSecondSectionTotalClicks);
}
int SwrveUserAttributesManager::qteThirdSectionRate() {
    return WholeRate(Counter::qteThirdSectionSuccessClicks, Counter::qteThirdSectionTotalClicks);
}
int SwrveUserAttributesManager::bountiesClaimRate() {
    // Scales a share to a percentage, so 0.5 gives 50, and the cast drops the fraction. It does
    // not pass through WholeRate, so the bounds there do not apply.
    return static_cast<int>(PlayerData::GetBountyClaimRate() * 100.0f);
}
int SwrveUserAttributesManager::last10MissionsSuccessRate() {
    int won = 0;
    int all = 0;
    // Covers every entry the history holds; nothing here cuts it to ten. With 5 wins in 7 entries
    // the result is 71, and an empty history gives 0 through the zero check in Rate.
    for (const bool success : PlayerData::lastMissionsSuccessRate) {
        won += success ? 1 : 0;
        ++all;
    }
    return WholeRate(Rate(won, all));
}

// ---- values from the player's record ----

int SwrveUserAttributesManager::highestMainContractCompleted() {
    // Takes the last completed contract to be the one before the last unlocked: 5 unlocked gives
    // 4. highestBossCompleted works the same way.
    return PlayerData::GetLastMissionsUnlockedGlobal() - 1;
}
int SwrveUserAttributesManager::highestBossCompleted() {
    return PlayerData::GetLastBossUnlocked() - 1;
}
int SwrveUserAttributesManager::highestUnlockedMap() {
    return PlayerData::LastUnlockedMap();
}
int SwrveUserAttributesManager::highestDmgGunID() {
    const int group = GlobalHelper::GetGunWithHighestDmg();
    // -1 stands for no gun and has to be caught here, or it would be used as a group in the lookup
    // and the sum below.
    if (group == -1) return -1;
    // Ids are laid out in blocks of gunUpgradeCount per group. If a block were 5 long, group 2
    // with an owned value of 3 would give 2 * 5 + 3 = 13. Ids stay distinct only while the owned
    // value is smaller than the block.
    return group * Constants::gunUpgradeCount + PlayerData::GetOwnedGun(group);
}
int SwrveUserAttributesManager::totalOwnedBoosts() {
    return totalOwnedCrystalBullet() + totalOwnedStunGrenade() + totalOwnedBatteryRecharger();
}
// The saved item counts are numbered as the items bar and the reward ids number them.
int SwrveUserAttributesManager::totalOwnedCrystalBullet() {
    return PlayerData::GetItem(ItemsActivateHelper::kCrystalBullet);
}
int SwrveUserAttributesManager::totalOwnedStunGrenade() {
    return PlayerData::GetItem(ItemsActivateHelper::kStunGrenade);
}
int SwrveUserAttributesManager::totalOwnedBatteryRecharger() {
    return PlayerData::GetItem(ItemsActivateHelper::kPowerRecharger);
}
std::string SwrveUserAttributesManager::canAffordNextGun() {
    return GlobalHelper::NextGunPurchaseAvailability();
}
int SwrveUserAttributesManager::nextWeaponRemainingMoney() {
    return GlobalHelper::NextGunRemainingMoney();
}
std::string SwrveUserAttributesManager::playerTimeInGame() {
    const float seconds = engine::Prefs::GetFloat(PlayerPrefsController::timeSpentInGamePrefs, 0);
    // Converts seconds to hours with at most two decimals: 5400 seconds give "1.5". With nothing
    // stored the default of 0 gives "0".
    return engine::Format("{0:0.##}", seconds / 3600.0f);
}
int SwrveUserAttributesManager::GetEnergySpentOnMap(int map) {
    return EntryOf(PlayerData::energySpentOnMap, map);
}
int SwrveUserAttributesManager::GetEnergySpentOnFreelanceMap(int map) {
    return EntryOf(PlayerData::energySpentOnFreelanceMap, map);
}

// ---- attributes ----

SwrveUserAttributesManager::Attributes SwrveUserAttributesManager::UserAtributes() {
    return {{"monetization_soft_balance",
             std::to_string(VirtualCurrencyController::VirtualCurrencyBalance(CurrencyEnum::Gold))},
            {"monetization_hard_balance",
             std::to_string(VirtualCurrencyController::VirtualCurrencyBalance(CurrencyEnum::Diamond))}};
}

std::vector<std::pair<std::string, std::string>> SwrveUserAttributesManager::PostGameAttributes(
    MissionModes mode) {
    // A vector of pairs keeps the rows in table order, the common ones first, and would also keep
    // a repeated key.
    std::vector<std::pair<std::string, std::string>> attributes;
    const auto add = [&attributes](std::span<const AttributeRow> rows) {
        // Each value is worked out here, so the list is a snapshot of the counters and the record
        // at the time of the call.
        for (const AttributeRow& row : rows) attributes.emplace_back(row.key, row.value());
    };
    add(kAlwaysAttributes);
    for (const ModeAttributes& entry : kModeAttributes) {
        // The loop goes on after a match, so a second row for the same mode would add its groups
        // as well.
        if (entry.mode != mode) continue;
        for (const std::span<const AttributeRow> group : entry.groups) add(group);
    }
    return attributes;
}

void SwrveUserAttributesManager::UpdateAtributes() {
    // The balances live in the player's record: a pause before it is loaded has none to read.
    if (!PlayerPrefsController::prefsContainer) return;
    (void)UserAtributes();
}
