/*
 * Finds a gun that meets a mission's recommended damage. The mission type and map choose which
 * damage field counts, and Search then tries four answers from the cheapest to the dearest for the
 * player: the equipped gun, an owned gun as it is, an owned gun at its top level, a normal gun to
 * buy. Each stage runs over all its groups before the next begins, so the order of the stages
 * outweighs the order of the groups.
 */
#include "game/menus/damage_checker.h"

#include <array>
#include <optional>
#include <span>

#include "game/core/constants.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/mission/game_mission_data.h"

namespace {

// Gun records are numbered from 1 with the levels of one group in a row. If a group had 5 levels,
// group 2 would take records 11 to 15, level 3 being 2 * 5 + 3 = 13.
constexpr int kLevelsPerGroup = Constants::gunUpgradeCount;

[[nodiscard]] int FirstRecord(int group) noexcept {
    return group * kLevelsPerGroup + 1;
}

[[nodiscard]] int TopRecord(int group) noexcept {
    return group * kLevelsPerGroup + kLevelsPerGroup;
}

// The record's damage field; none when the table has no such gun.
[[nodiscard]] std::optional<int> DamageOf(int gunID, int Gun::*damageField) {
    const Gun* gun = GameDataHolder::guns.Find(gunID);
    if (gun == nullptr) return std::nullopt;
    return gun->*damageField;
}

[[nodiscard]] bool Reaches(int gunID, int Gun::*damageField, int recommendedDmg) {
    const std::optional<int> damage = DamageOf(gunID, damageField);
    // A missing record never suffices, not even for a recommended damage of 0.
    return damage && *damage >= recommendedDmg;
}

// The owned groups, premium then normal, each array from its last element to its first.
template <class Visit>
std::optional<GunRecommendData> FirstOwned(Visit&& visit) {
    const std::array<std::span<const int>, 2> passes{std::span<const int>(Constants::premiumGunsArray),
                                                     std::span<const int>(Constants::normalGunArray)};
    for (const std::span<const int> groups : passes) {
        for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
            const int level = PlayerData::GetOwnedGun(*group);
            // Level 0 or less means the group is not owned. It must not go on, since the record
            // computed from level 0 would be the top one of the group before.
            if (level <= 0) continue;
            // An empty answer from the visitor means "keep looking"; the first filled one ends
            // both passes.
            if (std::optional<GunRecommendData> found = visit(*group, level)) return found;
        }
    }
    return std::nullopt;
}

}  // namespace

GunRecommendData DamageChecker::CheckGunRecommendedDamage(const GameMissionData& selectedMission) {
    const int rec = selectedMission.recommendedDamage;
    switch (selectedMission.type) {
        case MissionModes::Mission:
        case MissionModes::Boss:
            return CheckOwnedGunDamage(rec);
        case MissionModes::FreelancePrey:
        case MissionModes::FreelanceHunter:
        case MissionModes::DailyHunting:
            return selectedMission.IsUnderwater() ? CheckGunWaterAttribute(rec) : CheckOwnedGunDamage(rec);
        case MissionModes::None:
            break;
    }
    // The gun id stays -1 here, while a search without a match returns 0 with the same status, so
    // the status tells the outcome and not the id.
    return GunRecommendData(RecommendDamageStatus::ErrorInContent);
}

GunRecommendData DamageChecker::CheckOwnedGunDamage(int recommendedDmg) {
    return Search(recommendedDmg, &Gun::damage);
}

GunRecommendData DamageChecker::CheckGunWaterAttribute(int recommendedDmg) {
    return Search(recommendedDmg, &Gun::damageUnderwater);
}

GunRecommendData DamageChecker::Search(int recommendedDmg, int Gun::*damageField) {
    // An equipped id without a gun record counts as no equipped gun: the search goes on.
    const int equipped = PlayerData::prefs().equippedGunID;
    if (Reaches(equipped, damageField, recommendedDmg)) return {RecommendDamageStatus::Selected, equipped};

    // The level owned now is what counts here. A later group that already suffices therefore wins
    // over an earlier one that would need upgrades.
    if (auto owned = FirstOwned([&](int group, int level) -> std::optional<GunRecommendData> {
            const int id = group * kLevelsPerGroup + level;
            if (!Reaches(id, damageField, recommendedDmg)) return std::nullopt;
            return GunRecommendData{RecommendDamageStatus::Owned, id};
        }))
        return *owned;

    // The top level is tested but the group's first record is returned, so the id names the gun to
    // upgrade and not the level that reaches the damage.
    if (auto upgrade = FirstOwned([&](int group, int /*level*/) -> std::optional<GunRecommendData> {
            if (!Reaches(TopRecord(group), damageField, recommendedDmg)) return std::nullopt;
            return GunRecommendData{RecommendDamageStatus::Upgrade, FirstRecord(group)};
        }))
        return *upgrade;

    // Runs from first to last, unlike the owned passes. Ownership needs no test: an owned normal
    // group that reaches the damage at its top level has already been returned as an upgrade.
    for (const int group : Constants::normalGunArray) {
        if (Reaches(TopRecord(group), damageField, recommendedDmg))
            return {RecommendDamageStatus::Buy, FirstRecord(group)};
    }
    return {RecommendDamageStatus::ErrorInContent, 0};
}
