// The fixed numbers that other code builds ids and walks from.

#include "game/core/constants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/core/game_quality.h"

namespace {

// The highest level is one below the width of a group, so group * gunUpgradeCount + level never
// runs into the ids of the next group.
TEST(Constants, GunIdsAreGroupTimesFifteenPlusTheLevel) {
    EXPECT_EQ(Constants::firstGunID, 1 * Constants::gunUpgradeCount + 1);
    EXPECT_EQ(Constants::maximumUpgradeLevel, Constants::gunUpgradeCount - 1);
}

TEST(Constants, PremiumAndGoldGunsSplitTheFourteenGroupsBetweenThem) {
    std::set<int> groups(Constants::premiumGunsArray.begin(), Constants::premiumGunsArray.end());
    // A repeated group makes insert report false. With no repeats, gunCount entries, a minimum of
    // 0 and a maximum of gunCount - 1, the set can have no gaps.
    for (int group : Constants::normalGunArray) EXPECT_TRUE(groups.insert(group).second) << group << " twice";
    EXPECT_EQ(groups.size(), static_cast<size_t>(Constants::gunCount));
    EXPECT_EQ(*groups.begin(), 0);
    EXPECT_EQ(*groups.rbegin(), Constants::gunCount - 1);

    EXPECT_TRUE(std::is_sorted(Constants::normalGunArray.begin(), Constants::normalGunArray.end()));
    EXPECT_EQ(Constants::normalGunArray.back(), 13);  // owning it leaves nothing to buy with gold
    const int premium[] = {Constants::premiumGun6, Constants::premiumGun9, Constants::premiumGun12,
                           Constants::premiumGun1};
    // Order counts: the four named guns must be the first four entries of the array, in this
    // sequence.
    EXPECT_TRUE(std::equal(std::begin(premium), std::end(premium), Constants::premiumGunsArray.begin()));
}

TEST(GameQuality, ShadowsAreBlobUntilSomebodyChoosesOtherwise) {
    EXPECT_EQ(GameQuality::GetShadows(), GameQuality::Shadows::Blob);
    GameQuality::SetShadows(GameQuality::Shadows::Realtime);
    EXPECT_EQ(GameQuality::GetShadows(), GameQuality::Shadows::Realtime);
    // The setting outlives the test and no fixture resets it, so the default is put back by hand.
    GameQuality::SetShadows(GameQuality::Shadows::Blob);
}

}  // namespace
