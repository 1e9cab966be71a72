/*
 * Shows, hides or disables scene objects according to the unlimited-energy flag in the saved
 * record. EnergyUnlimited and DisableButtonUnlimitedEnergy apply the flag on activation and then
 * listen to UnlimitedEvent until deactivation; HideEnergyCost reads it just at activation. The
 * event carries no value and each handler rereads the record, so the flag must be set before the
 * event is raised.
 */
#include "game/economy/energy_unlimited.h"

#include "engine/base/log.h"
#include "game/core/static_reset.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/ui/widgets/basic_button.h"

namespace {
// A page built before the record is read (a scene shown on its own) shows limited energy.
[[nodiscard]] bool UnlimitedOn() {
    // The container is tested first, so prefs() is not called while there is no record.
    return PlayerPrefsController::prefsContainer && PlayerData::prefs().unlimitedEnergy;
}
}  // namespace

void EnergyUnlimited::OnActivated() {
    Refresh();
    UnlimitedEvent.Add(*this, &EnergyUnlimited::Refresh);
}

void EnergyUnlimited::OnDeactivated() {
    UnlimitedEvent.Remove(*this, &EnergyUnlimited::Refresh);
}

void EnergyUnlimited::Refresh() {
    const bool unlimited = UnlimitedOn();
    if (engine::GameObject* shown = Unlimited.Get()) shown->SetActive(unlimited);
    if (engine::GameObject* shown = Limited.Get()) shown->SetActive(!unlimited);
    if (unlimited && Unlimited) engine::Log("[EnergyUnlimited] \"" + Unlimited->name() + "\" shown");
}

void DisableButtonUnlimitedEnergy::OnActivated() {
    DisableButton();
    EnergyUnlimited::UnlimitedEvent.Add(*this, &DisableButtonUnlimitedEnergy::DisableButton);
}

void DisableButtonUnlimitedEnergy::OnDeactivated() {
    EnergyUnlimited::UnlimitedEvent.Remove(*this, &DisableButtonUnlimitedEnergy::DisableButton);
}

void DisableButtonUnlimitedEnergy::DisableButton() {
    // Leaving here keeps the button in whatever state the page gave it.
    if (!UnlimitedOn()) return;
    BasicButton* off = button.Get();
    if (off == nullptr) return;
    off->SetButtonActiveInstant(false);
    engine::Log("[DisableButtonUnlimitedEnergy] \"" + off->gameObject().name() + "\" off");
}

void HideEnergyCost::OnActivated() {
    if (UnlimitedOn()) gameObject().SetActive(false);
}

static const StaticReset kReset{"EnergyUnlimited", &EnergyUnlimited::ResetForTesting};
