#pragma once
// The game's fixed numbers, ids, texts and colours, read everywhere and never
// written. Gun ids are group x 15 + level (levels 1 to 15); gun records count
// upgrades from 0, so `maximumUpgradeLevel` is 14 while the top level is 15.
// The arrays are shared: readers must not change their elements.

#include <array>
#include <string_view>

#include "engine/math/vector3.h"

class Constants final {
public:  // texts; colours are RGBA hex for rich-text tags
    static constexpr std::string_view gunBundleName = "guns/gun{0}bundle";  // {0}: the gun's number
    static constexpr std::string_view yellowTextColorHash = "#FFDC18FF";
    static constexpr std::string_view bounty1Prefs = "Bounty1ItemProgress";
    static constexpr std::string_view greenTextColorHash = "#03CB5DFF";
    static constexpr std::string_view hunterColor = "#D02323FF";
    static constexpr std::string_view preyColor = "#03CB5DFF";

public:  // purchase items, usable items and the shop
    static constexpr int DIAMOND_ID = 1;
    static constexpr int GOLD_ID = 3;
    static constexpr int ENERGY_ID = 7;
    static constexpr int diamondIAPAmount = 7;
    static constexpr int diamondVideoShopItemID = 1;
    static constexpr int energyVideoShopItemID = 3;
    static constexpr int RECHARGER_ITEM_ID = 0;
    static constexpr int GRENADE_ITEM_ID = 1;
    static constexpr int CRYSTAL_BULLET_ID = 2;
    static constexpr int specialOfferGunIDOffset = 660;
    static constexpr int SPECIAL_OFFER_DATA_AS_POPUP = 0;
    static constexpr int SPECIAL_OFFER_DATA_AS_ITEM = 1;
    static constexpr int POPUP_SPECIAL_OFFER = 18;
    static constexpr int ITEM_SPECIAL_OFFER = 21;
    static constexpr int extraPriority = 20;  // gamepad focus bonus of a pressed button
    static constexpr int DAILYMISSION_PLAY_X_MIN = 2;

public:                                    // guns
    static constexpr int firstGunID = 16;  // group 1, level 1
    static constexpr int gunCount = 14;    // groups 0 to 13
    static constexpr int gunUpgradeCount = 15;
    static constexpr int maximumUpgradeLevel = 14;
    static constexpr int globalMaxZoom = 58;
    static constexpr int premiumGun6 = 5;
    static constexpr int premiumGun9 = 8;
    static constexpr int premiumGun12 = 11;
    static constexpr int premiumGun1 = 0;
    static constexpr int tutorialGunUpgradeLvl = 1;
    // Searched from the last entry to the first for an owned gun strong enough.
    static constexpr std::array<int, 4> premiumGunsArray{5, 8, 11, 0};
    // The groups bought with gold, in buying order.
    static constexpr std::array<int, 10> normalGunArray{1, 2, 3, 4, 6, 7, 9, 10, 12, 13};

public:  // maps and missions
    static constexpr int underwaterLevelID = 100;
    static constexpr int missionsPerMap = 30;  // mission ids map x 30 - 29 to map x 30
    static constexpr int freelanceHunterPerMap = 21;
    static constexpr int freelancePreyPerMap = 18;
    static constexpr int dailyHuntPerTier = 7;
    static constexpr int bossesPerMap = 6;
    static constexpr int mainMapCount = 5;
    static constexpr int availableMaps = 5;
    static constexpr int dailyHuntTier = 5;
    static constexpr int HUNT_COMPLETED = 2;
    static constexpr int HUNT_FAILED = 1;
    static constexpr int maxEnemiesOnMap = 8;  // sizes the respawning spawners and the enemy pools
    // Daily missions whose description takes no target-quantity argument.
    static constexpr std::array<int, 4> nonParameterNames{8, 9, 10, 11};

public:  // enemies and physics
    static constexpr int zombieTypeCount = 5;
    static constexpr int zombieID = 1;
    static constexpr int bossShotsRequired = 3;
    static constexpr int minimalKillCamDistance = 20;
    static constexpr int enemyLayer = 19;
    static constexpr int enemyQTELayer = 18;
    static constexpr int terrainLayer = 17;
    static constexpr engine::Vector3 bossScale{1.2f, 1.2f, 1.2f};  // local scale of a boss mission's enemies
    static constexpr engine::Vector3 currentAvatarSize{0.85f, 0.85f, 0.85f};

public:                                       // timing and version
    static constexpr float saveWaitTime = 3;  // seconds a loader waits for a save in progress
    static constexpr float appVersion = 1.03f;

public:  // set but read by nothing
    static constexpr std::array<int, 10> specialOfferNotificationOrder{3, 2, 4, 5, 6, 1, 7, 8, 9, 10};
    static constexpr float minSensitivity = 0.1f;
    static constexpr float maxSensitivity = 2;
    static constexpr int minGamePadSensitivity = 50;
    static constexpr int maxGamePadSensitivity = 100;
    static constexpr engine::Vector3 completedAvatarSize{0.7f, 0.7f, 0.7f};
    static constexpr float enemyVisibilityMod = 30.5f;

    Constants() = delete;
};
