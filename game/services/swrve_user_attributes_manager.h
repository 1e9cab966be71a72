#pragma once
// Player-behaviour counters kept as ints in the stored settings under "SWRVE"
// followed by the counter's name. Reading reads the store, setting writes it at
// once; nothing caches a counter. The attribute sends do nothing: no
// attribute ever leaves the device.

#include <string_view>

#include "engine/app/prefs.h"

class SwrveUserAttributesManager {
public:  // counters
    [[nodiscard]] static int totalEnergySpent();
    static void SetTotalEnergySpent(int value);
    [[nodiscard]] static int totalEnergySpentOnFreelance();
    static void SetTotalEnergySpentOnFreelance(int value);
    [[nodiscard]] static int totalBoostsBought();
    static void SetTotalBoostsBought(int value);
    // The weapon's counters: zoom-ins, shots outside a QTE, manual and completed reloads.
    [[nodiscard]] static int zoomUsed();
    static void SetZoomUsed(int value);
    [[nodiscard]] static int nonQTEShoots();
    static void SetNonQTEShoots(int value);
    [[nodiscard]] static int userTrigeredReloads();
    static void SetUserTrigeredReloads(int value);
    [[nodiscard]] static int totalReloads();
    static void SetTotalReloads(int value);
    [[nodiscard]] static int boostsSpended() { return engine::Prefs::GetInt(kBoostsSpendedKey, 0); }
    static void SetBoostsSpended(int value) { engine::Prefs::SetInt(kBoostsSpendedKey, value); }
    [[nodiscard]] static int totalMissionPlays();
    static void SetTotalMissionPlays(int value);
    [[nodiscard]] static int qteSuccessRate();  // the count of QTEs won
    static void SetQteSuccessRate(int value);

public:  // the results page's counters, by name: totalWins, totalLose, the five fails by
         // reason, the main-contract, boss, freelance and daily-hunting counts, winInRow, loseInRow
    [[nodiscard]] static int GetCounter(std::string_view name);
    static void SetCounter(std::string_view name, int value);
    static void IncreaseCounter(std::string_view name) { SetCounter(name, GetCounter(name) + 1); }

public:  // attribute sends, empty
    static void GameBalanceUserCP() {}
    static void SendBoostsUserProperties() {}
    static void SendBountyClaimRate() {}

public:  // stored-setting keys
    static constexpr std::string_view kTotalEnergySpentKey = "SWRVEtotalEnergySpent";
    static constexpr std::string_view kTotalEnergySpentOnFreelanceKey = "SWRVEtotalEnergySpentOnFreelance";
    static constexpr std::string_view kTotalBoostsBoughtKey = "SWRVEtotalBoostsBought";
    static constexpr std::string_view kZoomUsedKey = "SWRVEzoomUsed";
    static constexpr std::string_view kNonQTEShootsKey = "SWRVEnonQTEShoots";
    static constexpr std::string_view kUserTrigeredReloadsKey = "SWRVEuserTrigeredReloads";
    static constexpr std::string_view kTotalReloadsKey = "SWRVEtotalReloads";
    static constexpr std::string_view kBoostsSpendedKey = "SWRVEboostsSpended";
    static constexpr std::string_view kTotalMissionPlaysKey = "SWRVEtotalMissionPlays";
    static constexpr std::string_view kQteSuccessRateKey = "SWRVEtotalQTESuccess";
    static constexpr std::string_view kCounterPrefix = "SWRVE";

    SwrveUserAttributesManager() = delete;
};
