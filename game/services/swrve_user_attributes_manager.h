#pragma once
// Player-behaviour counters (the user attributes), kept as ints in the stored
// settings under "SWRVE" followed by the counter's name, the won-QTE count
// excepted ("SWRVEtotalQTESuccess"). Reading reads the store, setting writes it
// at once; nothing caches a counter, and the store reaches the disk only when
// this component hears a pause or the quit (or another part of the game
// flushes it). The rates derived from them are percentages truncated toward
// zero, 0 for a zero denominator. No attribute ever leaves the device: every
// send accepts its arguments and does nothing.
//
// Counters with no writer in the game (shotInTarget, shotInTargetOrgan,
// totalQTELaunched, moveJoystickUsed, totalDailyMissionCompleted and the six
// QTE section clicks) read 0, and so do their rates.

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "game/mission/mission_modes.h"
#include "game/services/stored_counter.h"

class SwrveUserAttributesManager final : public engine::Component {
public:  // engine callbacks: the attributes are gathered, and on pause and quit the store is flushed
    void OnDeactivated() override;
    void OnPaused(bool paused) override;
    void OnQuit() override;

public:  // the counters, in declaration order
    enum class Counter : std::size_t {
        nonQTEShoots,
        shotInTarget,
        shotInTargetOrgan,
        loseInRow,
        winInRow,
        mainContractsPreyTotal,
        mainContractsPreySuccess,
        mainContractsPredatorTotal,
        mainContractsPredatorSuccess,
        mainContractsTotalSuccess,
        mainContractsTotal,
        totalMissionPlays,
        dailyHuntingTotalSuccess,
        dailyHuntingTotal,
        freelancePreyTotalSuccess,
        freelancePreyTotal,
        freelancePredatorTotalSuccess,
        freelancePredatorTotal,
        bossTries,
        mainContractTries,
        totalQTELaunched,
        qteSuccessRate,  // the count of QTEs won
        totalBoostsBought,
        zoomUsed,
        boostsSpended,
        totalWins,
        totalLose,
        failsByPredatorKill,
        failsPreysEscape,
        failsWrongKill,
        failsUserCancel,
        failsTimeEnded,
        moveJoystickUsed,
        userTrigeredReloads,
        totalReloads,
        totalDailyMissionCompleted,
        totalDailyMissionClaimed,
        qteFirstSectionSuccessClicks,
        qteFirstSectionTotalClicks,
        qteSecondSectionSuccessClicks,
        qteSecondSectionTotalClicks,
        qteThirdSectionSuccessClicks,
        qteThirdSectionTotalClicks,
        totalEnergySpent,
        totalEnergySpentOnFreelance,
        kCount
    };
    static const std::array<StoredCounter, static_cast<std::size_t>(Counter::kCount)> kCounters;

    [[nodiscard]] static const StoredCounter& Of(Counter counter) {
        return kCounters[static_cast<std::size_t>(counter)];
    }
    [[nodiscard]] static int Get(Counter counter) { return Of(counter).Get(); }
    static void Set(Counter counter, int value) { Of(counter).Set(value); }
    static void Increase(Counter counter) { Of(counter).Increase(); }

    // By the property's name, as the results page names them; an unknown name
    // is a bug and throws std::invalid_argument.
    [[nodiscard]] static const StoredCounter& Named(std::string_view name);
    [[nodiscard]] static int GetCounter(std::string_view name) { return Named(name).Get(); }
    static void SetCounter(std::string_view name, int value) { Named(name).Set(value); }
    static void IncreaseCounter(std::string_view name) { Named(name).Increase(); }

public:  // the counters the weapon, the mission set-up, the QTE and the player data raise
    [[nodiscard]] static int totalEnergySpent() { return Get(Counter::totalEnergySpent); }
    static void SetTotalEnergySpent(int value) { Set(Counter::totalEnergySpent, value); }
    [[nodiscard]] static int totalEnergySpentOnFreelance() {
        return Get(Counter::totalEnergySpentOnFreelance);
    }
    static void SetTotalEnergySpentOnFreelance(int value) {
        Set(Counter::totalEnergySpentOnFreelance, value);
    }
    [[nodiscard]] static int totalBoostsBought() { return Get(Counter::totalBoostsBought); }
    static void SetTotalBoostsBought(int value) { Set(Counter::totalBoostsBought, value); }
    [[nodiscard]] static int zoomUsed() { return Get(Counter::zoomUsed); }
    static void SetZoomUsed(int value) { Set(Counter::zoomUsed, value); }
    [[nodiscard]] static int nonQTEShoots() { return Get(Counter::nonQTEShoots); }
    static void SetNonQTEShoots(int value) { Set(Counter::nonQTEShoots, value); }
    [[nodiscard]] static int userTrigeredReloads() { return Get(Counter::userTrigeredReloads); }
    static void SetUserTrigeredReloads(int value) { Set(Counter::userTrigeredReloads, value); }
    [[nodiscard]] static int totalReloads() { return Get(Counter::totalReloads); }
    static void SetTotalReloads(int value) { Set(Counter::totalReloads, value); }
    [[nodiscard]] static int boostsSpended() { return Get(Counter::boostsSpended); }
    static void SetBoostsSpended(int value) { Set(Counter::boostsSpended, value); }
    [[nodiscard]] static int totalMissionPlays() { return Get(Counter::totalMissionPlays); }
    static void SetTotalMissionPlays(int value) { Set(Counter::totalMissionPlays, value); }
    [[nodiscard]] static int qteSuccessRate() { return Get(Counter::qteSuccessRate); }
    static void SetQteSuccessRate(int value) { Set(Counter::qteSuccessRate, value); }

public:  // derived values: percentages in single precision, truncated; the float ones carry a whole number
    [[nodiscard]] static float overralAccuracy();
    [[nodiscard]] static float organTargetAccuracy();
    [[nodiscard]] static float mainContractsPreyRate();
    [[nodiscard]] static float mainContractsPredatorRate();
    [[nodiscard]] static float mainContractsTotalRate();
    [[nodiscard]] static float dailyHuntingTotalRate();
    [[nodiscard]] static float freelancePreyTotalRate();
    [[nodiscard]] static float freelancePredatorTotalRate();
    [[nodiscard]] static float bonusTimeBonusRate();
    [[nodiscard]] static float accuracyBonusRate();
    [[nodiscard]] static float QTESuccessRate();
    [[nodiscard]] static int globalSuccessRate();
    [[nodiscard]] static int killedByPredatorFailRate();
    [[nodiscard]] static int preyEscapedFailRate();
    [[nodiscard]] static int wrongShootFailRate();
    [[nodiscard]] static int failsUserCancelRate();
    [[nodiscard]] static int timeEndedFailRate();
    [[nodiscard]] static int manualReloads();
    [[nodiscard]] static int dailyMissionClaimRate();
    [[nodiscard]] static int qteFirstSectionRate();
    [[nodiscard]] static int qteSecondSectionRate();
    [[nodiscard]] static int qteThirdSectionRate();
    [[nodiscard]] static int bountiesClaimRate();
    [[nodiscard]] static int last10MissionsSuccessRate();  // 0 while no result is queued

public:  // derived values from the player's record
    [[nodiscard]] static int highestMainContractCompleted();
    [[nodiscard]] static int highestBossCompleted();
    [[nodiscard]] static int highestUnlockedMap();
    [[nodiscard]] static int highestDmgGunID();  // gun group × 15 + its owned level; −1 with no gun
    [[nodiscard]] static int totalOwnedBoosts();
    [[nodiscard]] static int totalOwnedCrystalBullet();
    [[nodiscard]] static int totalOwnedStunGrenade();
    [[nodiscard]] static int totalOwnedBatteryRecharger();
    [[nodiscard]] static std::string canAffordNextGun();  // "owned", "true" or "false"
    [[nodiscard]] static int nextWeaponRemainingMoney();
    // The stored play time in hours, at most two decimals: 5400 s reads "1.5".
    [[nodiscard]] static std::string playerTimeInGame();
    // The energy spent on that map number; 0 for a map with none.
    [[nodiscard]] static int GetEnergySpentOnMap(int map);
    [[nodiscard]] static int GetEnergySpentOnFreelanceMap(int map);

public:  // attributes; the sends are empty
    using Attributes = std::map<std::string, std::string>;
    // The gold and diamond balances, "monetization_soft_balance" and "monetization_hard_balance".
    [[nodiscard]] static Attributes UserAtributes();
    static void UpdateAtributes();
    // What the results page gathers after a mission of that mode, in order:
    // the balances and the next gun's price first, then the mode's rates,
    // tries and highest missions.
    [[nodiscard]] static std::vector<std::pair<std::string, std::string>> PostGameAttributes(
        MissionModes mode);
    static void SendUserAttributes(const Attributes& /*attributes*/) {}
    static void SendDailyMissionClaimSuccess() {}
    static void SendGunBought() {}
    static void SendBountyClaimRate() {}
    static void SendBoostsUserProperties() {}
    static void SendPostGameUserProperties(const Attributes& /*attributes*/) {}
    static void GameBalanceUserCP() {}

private:
    // Gathers the attributes and flushes the store.
    static void Flush();
};
