// The facade's energy: its limit, the refill timer it drives and the spending
// statistics kept outside the record.

#include <algorithm>

#include "game/core/global.h"
#include "game/core/global_helper.h"
#include "game/core/saturating_add.h"
#include "game/data/distributed_prefs.h"
#include "game/data/player_data.h"
#include "game/economy/energy_manager.h"
#include "game/services/swrve_user_attributes_manager.h"

namespace {
// A missing map starts at 0; the entry keeps its place so the stored order is the order first spent.
void AddSpent(engine::Int32Dictionary& spent, int mapNo, int amount) {
    for (auto& [map, total] : spent.entries) {
        if (map != mapNo) continue;
        total = SaturatingAdd(total, amount);
        return;
    }
    spent.entries.emplace_back(mapNo, amount);
}
}  // namespace

int PlayerData::energy() {
    return prefs().energy;
}

void PlayerData::SetEnergy(int value) {
    const int maximum = Global::maximumEnergy();
    prefs().energy = std::clamp(value, 0, std::max(maximum, 0));
    if (onEnergyChanged) onEnergyChanged.Fire();
    if (prefs().energy < maximum) {
        EnergyManager::StartEnergyTimer();
    } else {
        EnergyManager::StopEnergyCounter();
    }
    Save();
}

void PlayerData::AddEnergy(int amount) {
    SetEnergy(SaturatingAdd(energy(), amount));
}

void PlayerData::SpentEnergy(int amount, int mapNo, MissionModes mode) {
    amount = SaturatingAbs(amount);
    GatherEnergySWRVEData(amount, mapNo, mode);
    if (!prefs().unlimitedEnergy) SetEnergy(energy() - amount);
}

void PlayerData::GatherEnergySWRVEData(int amount, int mapNo, MissionModes mode) {
    SwrveUserAttributesManager::SetTotalEnergySpent(
        SaturatingAdd(SwrveUserAttributesManager::totalEnergySpent(), amount));
    if (mode == MissionModes::DailyHunting) {
        // The daily hunt is played on the latest tier, whatever map it was started from.
        AddSpent(energySpentOnMap, LastUnlockedMap(), amount);
    } else {
        AddSpent(energySpentOnMap, mapNo, amount);
        if (mode == MissionModes::FreelancePrey || mode == MissionModes::FreelanceHunter) {
            SwrveUserAttributesManager::SetTotalEnergySpentOnFreelance(
                SaturatingAdd(SwrveUserAttributesManager::totalEnergySpentOnFreelance(), amount));
            AddSpent(energySpentOnFreelanceMap, mapNo, amount);
            DistributedPrefs::SetString(kEnergySpentOnFreelanceMapsKey,
                                        GlobalHelper::ObjectToStr(energySpentOnFreelanceMap));
        }
    }
    DistributedPrefs::SetString(kEnergySpentOnMapsKey, GlobalHelper::ObjectToStr(energySpentOnMap));
}

int PlayerData::LastUnlockedMap() {
    return latestTier();
}
