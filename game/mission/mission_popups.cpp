/*
 * Passes each offer to its installed hook with the caller's actions; with no hook it logs a
 * warning and answers in the player's place.
 */
#include "game/mission/mission_popups.h"

#include "engine/base/log.h"
#include "game/core/static_reset.h"

namespace {
const StaticReset kReset{"MissionPopups", &MissionPopups::ResetForTesting};
constexpr const char* kLogTag = "[GameController] ";
}  // namespace

void MissionPopups::CreateRespawnPopup(int cost, Action yes, Action close) {
    if (hooks.respawn) {
        hooks.respawn(cost, std::move(yes), std::move(close));
        return;
    }
    engine::LogWarning(std::string(kLogTag) + "no respawn offer can be shown; taken as declined");
    // The yes action is dropped unrun, so the caller continues along its close path alone, and an
    // empty close is tolerated.
    if (close) close();
}

void MissionPopups::CreateRespawnPopupWithIAP(int cost, Action close) {
    if (hooks.respawnWithIAP) {
        hooks.respawnWithIAP(cost, std::move(close));
        return;
    }
    engine::LogWarning(std::string(kLogTag) + "no respawn purchase offer can be shown; taken as declined");
    if (close) close();
}

void MissionPopups::ShowNotEnoughEnergyPopup(EnergyCheck check) {
    if (hooks.notEnoughEnergy) {
        hooks.notEnoughEnergy(std::move(check));
        return;
    }
    // The check is not run and no callback exists here, so the caller learns nothing of the
    // missing notice.
    engine::LogWarning(std::string(kLogTag) + "not enough energy for a restart");
}
