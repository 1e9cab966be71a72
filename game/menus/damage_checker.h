#pragma once
// Whether the equipped gun has the damage a mission recommends and, when not,
// which gun would: another owned gun as it is, an owned gun at its top level,
// or a gun to buy. The groups are searched in a fixed order, premium groups
// first and each list from its end; only normal groups are offered for
// purchase. Every comparison is "at least", and the first match wins.

#include "game/player/gun.h"

class GameMissionData;

enum class RecommendDamageStatus {
    Selected = 0,        // the equipped gun suffices
    Owned = 1,           // another owned gun suffices at its current level
    Upgrade = 2,         // an owned gun would at its top level
    Buy = 3,             // a normal gun would at its top level
    ErrorInContent = 4,  // no gun suffices, or the mission kind is not handled
};

struct GunRecommendData {
    GunRecommendData() = default;
    explicit GunRecommendData(RecommendDamageStatus s) noexcept : status(s) {}
    GunRecommendData(RecommendDamageStatus s, int id) noexcept : status(s), gunID(id) {}
    friend bool operator==(const GunRecommendData&, const GunRecommendData&) = default;

    RecommendDamageStatus status = RecommendDamageStatus::ErrorInContent;
    int gunID = -1;  // the gun record to suggest
};

class DamageChecker final {
public:
    // Main missions and bosses compare `damage`; freelance and daily-hunt
    // missions compare `damageUnderwater` on the underwater map.
    [[nodiscard]] static GunRecommendData CheckGunRecommendedDamage(const GameMissionData& selectedMission);
    [[nodiscard]] static GunRecommendData CheckOwnedGunDamage(int recommendedDmg);
    [[nodiscard]] static GunRecommendData CheckGunWaterAttribute(int recommendedDmg);

private:
    [[nodiscard]] static GunRecommendData Search(int recommendedDmg, int Gun::*damageField);

public:
    DamageChecker() = delete;
};
