#pragma once
// The in-mission offers of the end of a mission: the paid respawn (and its
// purchase variant for too few diamonds) and the not-enough-energy notice of a
// restart. Their layouts belong to the in-mission popup factory, which
// installs the hooks. Without one an offer that cannot be shown counts as
// declined, so the player always reaches the results page.

#include <functional>

class StringIconLabel;

class MissionPopups final {
public:
    using Action = std::function<void()>;
    // The restart's check: fills the need label when given, true when the energy suffices.
    using EnergyCheck = std::function<bool(StringIconLabel*)>;

    struct Hooks {
        std::function<void(int cost, Action yes, Action close)> respawn;
        std::function<void(int cost, Action close)> respawnWithIAP;
        std::function<void(EnergyCheck)> notEnoughEnergy;
    };

public:  // commands
    static void CreateRespawnPopup(int cost, Action yes, Action close);
    static void CreateRespawnPopupWithIAP(int cost, Action close);
    static void ShowNotEnoughEnergyPopup(EnergyCheck check);

public:
    static inline Hooks hooks;
    static void ResetForTesting() noexcept { hooks = {}; }

    MissionPopups() = delete;
};
