#include "game/economy/energy_unlimited.h"

#include "game/core/static_reset.h"
#include "game/data/player_data.h"
#include "game/ui/widgets/basic_button.h"

void EnergyUnlimited::OnActivated() {
    Refresh();
    UnlimitedEvent.Add(*this, &EnergyUnlimited::Refresh);
}

void EnergyUnlimited::OnDeactivated() {
    UnlimitedEvent.Remove(*this, &EnergyUnlimited::Refresh);
}

void EnergyUnlimited::Refresh() {
    const bool unlimited = PlayerData::prefs().unlimitedEnergy;
    if (engine::GameObject* shown = Unlimited.Get()) shown->SetActive(unlimited);
    if (engine::GameObject* shown = Limited.Get()) shown->SetActive(!unlimited);
}

void DisableButtonUnlimitedEnergy::OnActivated() {
    DisableButton();
    EnergyUnlimited::UnlimitedEvent.Add(*this, &DisableButtonUnlimitedEnergy::DisableButton);
}

void DisableButtonUnlimitedEnergy::OnDeactivated() {
    EnergyUnlimited::UnlimitedEvent.Remove(*this, &DisableButtonUnlimitedEnergy::DisableButton);
}

void DisableButtonUnlimitedEnergy::DisableButton() {
    if (!PlayerData::prefs().unlimitedEnergy) return;
    if (BasicButton* off = button.Get()) off->SetButtonActiveInstant(false);
}

void HideEnergyCost::OnActivated() {
    if (PlayerData::prefs().unlimitedEnergy) gameObject().SetActive(false);
}

static const StaticReset kReset{"EnergyUnlimited", &EnergyUnlimited::ResetForTesting};
