/*
 * Works out, on activation, whether a menu badge shows and which number it carries. The base class
 * writes through two scene references and skips one that is unset. Both subclasses test that the
 * player record is loaded before they read PlayerData, and return without changing the badge when
 * it is not.
 */
#include "game/economy/notifier.h"

#include <string>

#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/string_label.h"
#include "game/economy/energy_unlimited.h"
#include "game/mission/mission_initializer.h"

namespace {
constexpr int kUsableItemCount = 3;
}

void Notifier::SetHolderActive(bool active) const {
    if (auto* holder = notificationHolder.Get()) holder->SetActive(active);
}

void Notifier::ShowCount(int count) const {
    if (auto* text = notificationText.Get()) text->UpdateText(std::to_string(count));
}

void NotifierEnergy::OnActivated() {
    // Subscribed before the first check and removed in OnDeactivated by the same object and method
    // pair.
    EnergyUnlimited::UnlimitedEvent.Add(*this, &NotifierEnergy::Check);
    Check();
}

void NotifierEnergy::OnDeactivated() {
    EnergyUnlimited::UnlimitedEvent.Remove(*this, &NotifierEnergy::Check);
}

void NotifierEnergy::Check() {
    // A menu built before any record is loaded has nothing to show yet.
    if (!PlayerPrefsController::prefsContainer) return;
    if (PlayerData::prefs().unlimitedEnergy) {
        gameObject().SetActive(false);
        return;
    }
    if (auto* mission = MissionInitializer::instance.Get()) ShowCount(mission->thisMission.energyCost);
}

void NotifierItems::OnActivated() {
    if (!PlayerPrefsController::prefsContainer) return;
    SetHolderActive(CheckItemsAmount());
}

bool NotifierItems::CheckItemsAmount() {
    // Stops at the first empty item: counts 3, 0, 5 return true at i = 1 without reading item 2.
    for (int i = 0; i < kUsableItemCount; ++i) {
        if (PlayerData::GetItem(i) < 1) return true;
    }
    return false;
}
