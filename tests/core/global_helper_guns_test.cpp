// The gun and price queries of GlobalHelper over a hand-made gun table whose
// prices and damages are worked out per group, and the shop-pack icon look-up.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "content/code/ui/ui_templates.h"
#include "game/core/condition_type.h"
#include "game/core/constants.h"
#include "game/core/global_helper.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/player/gun.h"
#include "game/ui/sprite_four_manager.h"
#include "game/ui/sprite_manager.h"
#include "game/ui/sprite_three_manager.h"
#include "tests/data/prefs_test_support.h"

namespace {

// Group g's level-1 gun costs 1000 × (g + 1) gold and level l's upgrade 10 ×
// l + g; its top damage is 100 + g, so a later group is stronger, and the
// lower levels are weaker than the top of every group, so only the top counts.
int GunPrice(int group) {
    // Groups count from 0, so group 1 costs 2000 and group 10 costs 11000. No two groups share a
    // price, so a wrong group shows up as a wrong amount.
    return 1000 * (group + 1);
}
// Level 5 of group 3 costs 53 and level 15 of group 6 costs 156, so the amount tells both the
// group and the level that were priced.
int UpgradeCost(int group, int level) {
    return 10 * level + group;
}

// A group the player owns, at its level (0: not owned).
struct Owned {
    // The group is the index into both the saved ownership list and the gun table, where its
    // records have the ids group × 15 + level.
    int group;
    int level;
};

// Starts each test with a full gun table, no gun owned and map tier 1. The saved data and the
// table are static, so a change made in one case of a test lasts into the next unless the loop
// puts it back.
class GlobalHelperGunsTest : public prefs_testing::SavedStateTest {
protected:
    GlobalHelperGunsTest() {
        PlayerInMenu();
        LoadFresh();
        AddGunTable([](Gun& gun, int group, int level) {
            gun.cost1Quant = level == 1 ? GunPrice(group) : UpgradeCost(group, level);
            // The levels below the top all get 1000, more than any top value. A query that read
            // the owned level instead of the top one would see a tie between {3, 1} and {4, 1} and
            // pick the wrong group.
            gun.damage = level == Constants::gunUpgradeCount ? 100 + group : 1000;
        });
        for (int group = 0; group < Constants::gunCount; ++group) Own(group, 0);
        // A map lock of 0 or 1 is therefore reached, while 2 or 5 still holds a gun back.
        PlayerData::prefs().latestTier = 1;
    }
    // Writes the level and the status together, so the two saved lists cannot disagree about
    // whether a group is owned.
    static void Own(int group, int level) {
        PlayerData::prefs().ownedGuns.at(group) = level;
        PlayerData::prefs().gunStatus.at(group) = level > 0 ? GunStatus::Owned : GunStatus::NotOwned;
    }
    // Changes the record with the group's highest id, for example 3 × 15 + 15 = 60 for group 3.
    static void SetTopDamage(int group, int damage) {
        GameDataHolder::guns.Find(group * Constants::gunUpgradeCount + 15)->damage = damage;
    }
    // Sets the lock on the level-1 record, the one that is bought to get the gun.
    static void SetMapLock(int group, int tier) {
        GameDataHolder::guns.Find(group * Constants::gunUpgradeCount + 1)->mapLockMin = tier;
    }
};

TEST_F(GlobalHelperGunsTest, TheStrongestOwnedGroupIsJudgedByItsTopLevelAndTiesGoToTheHigherGroup) {
    struct Case {
        const char* name;
        std::vector<Owned> owned;
        int retunedGroup;  // a group whose top damage is set to `retunedDamage`, or −1
        int retunedDamage;
        // The expected group, or −1 when no group is owned.
        int strongest;
    };
    // Group 3's top damage is 103.
    const Case cases[] = {
        {"nothing owned", {}, -1, 0, -1},
        {"one group at level 1", {{0, 1}}, -1, 0, 0},
        {"the later of two groups", {{2, 15}, {7, 1}}, -1, 0, 7},
        {"a tie goes to the higher group", {{3, 5}, {9, 2}}, 9, 103, 9},
        {"a tie with an earlier group too", {{1, 1}, {3, 5}}, 1, 103, 3},
        {"a weaker later group loses", {{3, 1}, {4, 1}}, 4, 102, 3},
        {"the smallest damage still counts", {{6, 1}}, 6, std::numeric_limits<int>::min(), 6},
    };
    // Every case rebuilds ownership and top damages, because a retuned damage would otherwise
    // carry over. The last case gives its only gun the lowest int, so a search that starts from
    // that value and accepts only greater ones would wrongly answer −1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int group = 0; group < Constants::gunCount; ++group) {
            Own(group, 0);
            SetTopDamage(group, 100 + group);
        }
        for (const Owned& gun : c.owned) Own(gun.group, gun.level);
        // Must follow the loop above, which would overwrite the retuned value.
        if (c.retunedGroup >= 0) SetTopDamage(c.retunedGroup, c.retunedDamage);
        EXPECT_EQ(GlobalHelper::GetGunWithHighestDmg(), c.strongest);
    }
}

// The gold guns are sold in a fixed order of groups that starts at 1, ends at 13 and leaves out 0,
// 5, 8 and 11. The next gun is the one after the last owned entry, so an unowned gap before that
// entry is not offered again.
TEST_F(GlobalHelperGunsTest, TheNextGoldGunFollowsTheLastOwnedEntryOfTheBuyingOrder) {
    struct Case {
        const char* name;
        std::vector<int> owned;  // groups owned at level 1
        int gold;
        int lockedTier;  // the map lock of group 2's level-1 record
        // "true" means the gold suffices and "false" that it falls short. "owned" means that no
        // gun is on offer, either because the order is finished or because the next gun's tier is
        // not reached.
        const char* availability;
        // The gold still missing: 0 once the price is covered, −1 when no gun is on offer. With
        // groups 1 and 9 owned and 300 gold, group 10 at 11000 leaves 10700.
        int remaining;
    };
    const int firstPrice = GunPrice(1);  // id 16, group 1
    const Case cases[] = {
        {"nothing owned, short of the first gun", {}, firstPrice - 1, 0, "false", 1},
        {"nothing owned, exactly the first gun", {}, firstPrice, 0, "true", 0},
        {"only guns outside the order count as nothing", {0, 5, 8, 11}, 0, 0, "false", firstPrice},
        {"after the first entry", {1}, GunPrice(2) + 5, 0, "true", 0},
        {"after the last owned entry, gaps skipped", {1, 9}, 300, 0, "false", GunPrice(10) - 300},
        {"the last entry owned", {13}, 0, 0, "owned", -1},
        {"the last entry and others owned", {1, 2, 13}, 1'000'000, 0, "owned", -1},
        {"the next gun waits for a later tier", {1}, 1'000'000, 2, "owned", -1},
        {"the next gun's tier is reached", {1}, 0, 1, "false", GunPrice(2)},
        {"a lock on a gun that is not next is ignored", {1, 2}, 0, 5, "false", GunPrice(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int group = 0; group < Constants::gunCount; ++group) Own(group, 0);
        for (int group : c.owned) Own(group, 1);
        // Written for every case, also with 0, so the lock of the case before is lifted. It
        // matters only while group 2 is the next gun, which is when group 1 is the last owned
        // entry.
        SetMapLock(2, c.lockedTier);
        PlayerData::prefs().gold = c.gold;
        EXPECT_EQ(GlobalHelper::NextGunPurchaseAvailability(), c.availability);
        EXPECT_EQ(GlobalHelper::NextGunRemainingMoney(), c.remaining);
    }
}

TEST_F(GlobalHelperGunsTest, AnExtremeBalanceOrPriceDoesNotOverflowTheMoneyAnswers) {
    // Makes group 2 the next gun, whose level-1 record is id 31.
    Own(1, 1);
    GameDataHolder::guns.Find(2 * 15 + 1)->cost1Quant = -1;  // "-": not for gold
    // Price − gold stays in range here, but gold − price would be the int maximum plus 1, so
    // neither answer may depend on that difference in int.
    PlayerData::prefs().gold = std::numeric_limits<int>::max();
    EXPECT_EQ(GlobalHelper::NextGunPurchaseAvailability(), "true");
    EXPECT_EQ(GlobalHelper::NextGunRemainingMoney(), 0);
    // The missing amount is now the maximum minus the minimum, about twice what an int holds, so
    // the answer stops at the int maximum.
    PlayerData::prefs().gold = std::numeric_limits<int>::min();
    GameDataHolder::guns.Find(2 * 15 + 1)->cost1Quant = std::numeric_limits<int>::max();
    EXPECT_EQ(GlobalHelper::NextGunPurchaseAvailability(), "false");
    EXPECT_EQ(GlobalHelper::NextGunRemainingMoney(), std::numeric_limits<int>::max());
}

// The condition is true while the gold is short of one price. That price is the next upgrade of
// the strongest owned group, or the next gold gun once that group is at level 15. For {3, 4} and
// {0, 9}, group 3 is stronger and its level 5 costs 53.
TEST_F(GlobalHelperGunsTest, TheCashConditionPricesWhatTheStrongestGroupNeedsNext) {
    struct Case {
        const char* name;
        std::vector<Owned> owned;
        // A full group 11 with group 3 owned gives group 4's 5000, since 11 is outside the order.
        // With group 11 alone nothing is priced, unlike with no gun at all, which prices group 1.
        int price;  // what the strongest group needs next, −1 for nothing
    };
    const Case cases[] = {
        {"nothing owned prices group 1's level-1 record", {}, GunPrice(1)},
        {"the next upgrade of the strongest group", {{3, 4}, {0, 9}}, UpgradeCost(3, 5)},
        {"the last upgrade", {{6, 14}}, UpgradeCost(6, 15)},
        {"fully upgraded: the next gold gun", {{4, 15}}, GunPrice(6)},
        {"fully upgraded: the gun after the last owned entry", {{9, 15}, {2, 1}, {1, 1}}, GunPrice(10)},
        {"fully upgraded outside the order: the order decides", {{11, 15}, {3, 2}}, GunPrice(4)},
        {"fully upgraded, none of the order owned: nothing priced", {{11, 15}}, -1},
        {"fully upgraded last entry: nothing to buy", {{13, 15}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int group = 0; group < Constants::gunCount; ++group) Own(group, 0);
        for (const Owned& gun : c.owned) Own(gun.group, gun.level);
        if (c.price == -1) {
            // Every gun in the table costs more than 0, so an empty purse would be short of any
            // price that was wrongly found.
            PlayerData::prefs().gold = 0;
            EXPECT_FALSE(GlobalHelper::BestGunCashCondition()) << "nothing is short when nothing is priced";
            continue;
        }
        // One gold less and then the exact price fix the amount itself: any other price would fail
        // one of the two checks.
        PlayerData::prefs().gold = c.price - 1;
        EXPECT_TRUE(GlobalHelper::BestGunCashCondition());
        PlayerData::prefs().gold = c.price;
        EXPECT_FALSE(GlobalHelper::BestGunCashCondition());
    }
}

TEST_F(GlobalHelperGunsTest, TheCashConditionOfAFullGroupIgnoresTheNextGunsMapLock) {
    // The strongest group (7) is full; the next gold gun after 7 is 9, locked.
    Own(7, 15);
    SetMapLock(9, 5);
    // One short of group 9's 10000. The cash condition still counts that price, while the purchase
    // query below hides the locked gun behind "owned".
    PlayerData::prefs().gold = GunPrice(9) - 1;
    EXPECT_TRUE(GlobalHelper::BestGunCashCondition());
    EXPECT_EQ(GlobalHelper::NextGunPurchaseAvailability(), "owned");
}

TEST_F(GlobalHelperGunsTest, UnlockConditionsNameTheirShotZone) {
    struct Case {
        ConditionType condition;
        const char* text;
    };
    // A value without a text, here 17, gives an empty string rather than an error.
    const Case cases[] = {{ConditionType::BrainShot, "Brain Shot"},
                          {ConditionType::HeartShot, "Heart Shot"},
                          {ConditionType::LungShot, "Lung Shot"},
                          {ConditionType::HeadShot, "Head Shot"},
                          {static_cast<ConditionType>(17), ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GlobalHelper::WaysToUnlockToString(c.condition), c.text);
    }
}

TEST_F(GlobalHelperGunsTest, PackIconsComeFromTheSetOfTheirPurchaseItem) {
    content::RegisterUiTemplates();
    struct Case {
        const char* name;
        int purchaseItem;
        // The number at the end of the sprite's name, so item 1 with variant 4 gives diamondIAP_4.
        // A variant the set does not have gives no sprite.
        int variant;
        const char* sprite;  // none for nullptr
    };
    const Case cases[] = {
        {"diamonds", 1, 4, "diamondIAP_4"}, {"gold", 3, 6, "goldIAP_6"},
        {"energy", 7, 2, "energyIAP_2"},    {"diamonds of no variant", 1, -1, nullptr},
        {"no item", -1, 0, nullptr},        {"usable item", 4, 0, nullptr},
        {"boost", 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<engine::Sprite> sprite = GlobalHelper::GetIAPSprite(c.purchaseItem, c.variant);
        if (c.sprite == nullptr) {
            EXPECT_EQ(sprite, nullptr);
        } else {
            // Ends the test on a null sprite, since the next line reads through the pointer.
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->name, c.sprite);
        }
    }
}

}  // namespace
