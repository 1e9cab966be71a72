// The shipped bundle catalogue: it loads as the built-in copy and names every
// bundle and tag the game asks for.

#include <gtest/gtest.h>

#include <string>

#include "content/code/content_pack.h"
#include "engine/core/resources.h"
#include "game/data/hudfps.h"
#include "game/loading/bundles/asset_bundle_manager.h"
#include "tests/loading/bundles_test_support.h"

namespace {

using Vexmo::AssetBundles::AssetBundleConfig;
using Vexmo::AssetBundles::AssetBundleManager;

class ShippedCatalogueTest : public bundles_testing::BundlesFixture {
protected:
    // The base fixture's constructor has already run here, so these two calls replace what it set
    // up. The content root is set before the manager is reset, so that what the manager loads
    // afterwards is looked up in the content pack.
    ShippedCatalogueTest() {
        engine::Resources::SetContentRoot(content::DefaultContentFolder());
        AssetBundleManager::ResetForTesting();
    }
};

TEST_F(ShippedCatalogueTest, TheBuiltInCatalogueHoldsEveryBundleTheGameAsksFor) {
    // A catalogue with nothing in it reads as version 0, so this stops the test before the checks
    // below report the same trouble once for each bundle.
    ASSERT_GT(AssetBundleManager::GetConfig().configVersion, 0);
    EXPECT_EQ(HUDFPS::assetsVersion, AssetBundleManager::GetConfig().configVersion);
    EXPECT_FALSE(AssetBundleManager::GetConfig().FindUnsafeEntry().has_value());

    // The list comes to 1 + 14 + 26 + 6 = 47 different ids. A bundle added to the catalogue has to
    // be added here as well, or the count at the end fails.
    std::vector<std::string> wanted{"guns/common"};
    for (int n = 1; n <= 14; ++n) wanted.push_back("guns/gun" + std::to_string(n) + "asset");
    for (int id = 1; id <= 26; ++id) wanted.push_back("enemies/enemy" + std::to_string(id));
    for (const int level : {1, 2, 3, 4, 5, 100})
        wanted.push_back("enemyspawns/spawn" + std::to_string(level));
    for (const std::string& id : wanted) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(AssetBundleManager::IsBundleInfoValid(id));
        // The assertion above ends the test at an id the manager does not know, before its entry
        // is dereferenced.
        const auto* entry = AssetBundleManager::GetBundleInfo(id);
        EXPECT_EQ(entry->id, id);
        EXPECT_GT(entry->sizeInKB, 0);
        EXPECT_TRUE(AssetBundleConfig::IsPlainBundleId(id));
        EXPECT_TRUE(AssetBundleConfig::IsSecureUrl(AssetBundleManager::GetConfig().GetUrl(id)));
    }
    // The loop has found each wanted id, and the list repeats none, so equal counts mean that the
    // catalogue holds no further bundle either.
    EXPECT_EQ(AssetBundleManager::GetConfig().size(), wanted.size());
}

TEST_F(ShippedCatalogueTest, TagsGroupTheFirstRunTheMapsAndTheTiers) {
    // A tag has to exist, and the ids listed under it have to be bundles of the catalogue, so a
    // misspelt id in a tag's list is caught here.
    for (const char* tag : {"initial", "mapcommon", "map1", "map2", "map3", "map4", "map5", "map100", "tier2",
                            "tier3", "tier4", "tier5"}) {
        SCOPED_TRACE(tag);
        EXPECT_TRUE(AssetBundleManager::HasBundleTag(tag));
        for (const std::string& id : AssetBundleManager::GetBundleIdsByTag(tag))
            EXPECT_TRUE(AssetBundleManager::IsBundleInfoValid(id)) << id;
    }
    // Membership is checked by search, so bundles may be added to these tags or reordered without
    // touching the test.
    const auto& map100 = AssetBundleManager::GetBundleIdsByTag("map100");
    EXPECT_NE(std::ranges::find(map100, "enemyspawns/spawn100"), map100.end());
    EXPECT_NE(std::ranges::find(map100, "enemies/enemy17"), map100.end());
    const auto& initial = AssetBundleManager::GetBundleIdsByTag("initial");
    EXPECT_NE(std::ranges::find(initial, "guns/common"), initial.end());
    // Every gun depends only on the common gun bundle, which is known.
    const auto deps = AssetBundleManager::GetDependenciesFor("guns/gun7asset", true);
    ASSERT_TRUE(deps.has_value());
    // Comparing whole vectors fixes the order too: the common bundle comes before the gun that
    // needs it, and the gun itself closes the list.
    EXPECT_EQ(*deps, (std::vector<std::string>{"guns/common", "guns/gun7asset"}));
}

}  // namespace
