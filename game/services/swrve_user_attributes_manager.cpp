#include "game/services/swrve_user_attributes_manager.h"

#include <string>

#include "engine/app/prefs.h"

int SwrveUserAttributesManager::GetCounter(std::string_view name) {
    return engine::Prefs::GetInt(std::string(kCounterPrefix).append(name), 0);
}

void SwrveUserAttributesManager::SetCounter(std::string_view name, int value) {
    engine::Prefs::SetInt(std::string(kCounterPrefix).append(name), value);
}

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

int SwrveUserAttributesManager::zoomUsed() {
    return engine::Prefs::GetInt(kZoomUsedKey, 0);
}

void SwrveUserAttributesManager::SetZoomUsed(int value) {
    engine::Prefs::SetInt(kZoomUsedKey, value);
}

int SwrveUserAttributesManager::nonQTEShoots() {
    return engine::Prefs::GetInt(kNonQTEShootsKey, 0);
}

void SwrveUserAttributesManager::SetNonQTEShoots(int value) {
    engine::Prefs::SetInt(kNonQTEShootsKey, value);
}

int SwrveUserAttributesManager::userTrigeredReloads() {
    return engine::Prefs::GetInt(kUserTrigeredReloadsKey, 0);
}

void SwrveUserAttributesManager::SetUserTrigeredReloads(int value) {
    engine::Prefs::SetInt(kUserTrigeredReloadsKey, value);
}

int SwrveUserAttributesManager::totalReloads() {
    return engine::Prefs::GetInt(kTotalReloadsKey, 0);
}

void SwrveUserAttributesManager::SetTotalReloads(int value) {
    engine::Prefs::SetInt(kTotalReloadsKey, value);
}

int SwrveUserAttributesManager::totalMissionPlays() {
    return engine::Prefs::GetInt(kTotalMissionPlaysKey, 0);
}

void SwrveUserAttributesManager::SetTotalMissionPlays(int value) {
    engine::Prefs::SetInt(kTotalMissionPlaysKey, value);
}

int SwrveUserAttributesManager::qteSuccessRate() {
    return engine::Prefs::GetInt(kQteSuccessRateKey, 0);
}

void SwrveUserAttributesManager::SetQteSuccessRate(int value) {
    engine::Prefs::SetInt(kQteSuccessRateKey, value);
}
