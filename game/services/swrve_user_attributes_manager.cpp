#include "game/services/swrve_user_attributes_manager.h"

#include "engine/app/prefs.h"

int SwrveUserAttributesManager::totalEnergySpent() {
    return engine::Prefs::GetInt(kTotalEnergySpentKey, 0);
}

void SwrveUserAttributesManager::SetTotalEnergySpent(int value) {
    engine::Prefs::SetInt(kTotalEnergySpentKey, value);
}

int SwrveUserAttributesManager::totalEnergySpentOnFreelance() {
    return engine::Prefs::GetInt(kTotalEnergySpentOnFreelanceKey, 0);
}

void SwrveUserAttributesManager::SetTotalEnergySpentOnFreelance(int value) {
    engine::Prefs::SetInt(kTotalEnergySpentOnFreelanceKey, value);
}

int SwrveUserAttributesManager::totalBoostsBought() {
    return engine::Prefs::GetInt(kTotalBoostsBoughtKey, 0);
}

void SwrveUserAttributesManager::SetTotalBoostsBought(int value) {
    engine::Prefs::SetInt(kTotalBoostsBoughtKey, value);
}
