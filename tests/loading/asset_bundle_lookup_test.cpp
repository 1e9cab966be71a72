// The bundle manager's look-ups: assets by (bundle id, asset name), ids by
// tag, sizes, dependencies and the printed forms.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/routine_with_data.h"
#include "game/loading/bundles/asset_bundle_helper.h"
#include "game/loading/bundles/builtin_asset.h"
#include "game/loading/bundles/static_routine_anchor.h"
#include "tests/loading/bundles_test_support.h"

namespace {

using bundles_testing::Catalogue;
using bundles_testing::Entry;
using Vexmo::AssetBundles::AssetBundleHelper;
using Vexmo::AssetBundles::AssetBundleManager;
using Vexmo::AssetBundles::BuiltinAsset;

// Has no behaviour of its own; it is the component that RoutineWithData runs the look-up on.
class Host final : public engine::Component {};

class AssetLookupTest : public bundles_testing::BundlesFixture {
protected:
    // Runs the look-up to its end and gives what it yielded.
    engine::Ref<engine::Object> Lookup(const std::string& bundle, const std::string& asset, int* notFound) {
        // Each call makes a fresh host object, so look-ups made in a loop do not share a runner.
        Host& host = engine::GameObject::Create("Host").AddComponent<Host>();
        // The first callback would report a missing bundle and must never run. FAIL only leaves
        // the lambda, so the look-up itself would still go on to its end. The second callback
        // counts missing assets for the caller.
        RoutineWithData load(host, AssetBundleManager::GetAssetFromBundle(
                                       bundle, asset, [] { FAIL() << "bundles are never missing"; },
                                       [notFound] { ++*notFound; }, true));
        RunFrames(3);
        // The result is meaningful only once the routine has ended, hence this check before it is
        // read. It is an EXPECT because the ASSERT forms need a function that returns void.
        EXPECT_TRUE(load.routine.IsDone());
        return load.result();
    }
};

TEST_F(AssetLookupTest, AnAssetIsTheBuiltInResourceOfItsNameWhateverTheBundle) {
    int built = 0;
    engine::Resources::RegisterTemplate("PostGameWeapon3", [&](engine::GameObject&) { ++built; });
    WriteContent("Spawns/MyEnemySpawners_map.txt", "spawner data");

    struct Case {
        const char* name;
        std::string bundle;
        std::string asset;
        bool isTemplate;
        bool isFound;
    };
    // The first two rows differ only in the bundle id and expect the same result, which shows that
    // the id plays no part in finding the asset. The text resource is asked for by its path
    // without the .txt that the file on disk has.
    const Case cases[] = {
        {"a template", "guns/gun3asset", "PostGameWeapon3", true, true},
        {"the same from another bundle id", "no/such", "PostGameWeapon3", true, true},
        {"a text resource by path", "enemyspawns/spawn1", "Spawns/MyEnemySpawners_map", false, true},
        {"a missing asset", "guns/gun3asset", "PostGameWeapon99", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int notFound = 0;
        const engine::Ref<engine::Object> result = Lookup(c.bundle, c.asset, &notFound);
        EXPECT_EQ(notFound, c.isFound ? 0 : 1);
        const auto asset = result.As<BuiltinAsset>();
        // A missing asset yields an empty result, so the conversion is empty too. The loop has to
        // move on before path() and the other members are used on it.
        ASSERT_EQ(static_cast<bool>(asset), c.isFound);
        if (!c.isFound) continue;
        EXPECT_EQ(asset->path(), c.asset);
        // One BuiltinAsset type serves both kinds: a template fills templateAsset, while a text
        // resource leaves it null and fills textAsset.
        EXPECT_EQ(asset->templateAsset() != nullptr, c.isTemplate);
        if (!c.isTemplate) {
            EXPECT_EQ(asset->textAsset()->text, "spawner data");
        }
    }
    EXPECT_EQ(built, 0);  // looking up builds nothing: the caller makes the copy
}

TEST_F(AssetLookupTest, TheGamesBundleWaitStartsNothingAndNeverCallsBack) {
    AssetBundleManager::SetConfig(Catalogue(1, {Entry("guns/common", 1, 10)}));
    bool called = false;
    // Known and unknown ids alike give back an empty value, so there is no routine to wait on.
    // Code that continues only from the callback would wait for ever.
    EXPECT_FALSE(AssetBundleManager::LoadAssetBundle("guns/common", [&] { called = true; }).has_value());
    EXPECT_FALSE(AssetBundleManager::LoadAssetBundle("unknown", [&] { called = true; }).has_value());
    // Gives a delayed callback the chance to show itself before the flag is checked.
    RunFrames(2);
    EXPECT_FALSE(called);
    EXPECT_TRUE(AssetBundleManager::history.empty());
    // Even an id that is not in the catalogue counts as cached.
    EXPECT_TRUE(AssetBundleManager::IsCached("unknown"));
}

TEST_F(AssetLookupTest, TagsSizesAndDependencies) {
    // Bundle a needs b and c, and b needs c, so c can be reached by two paths. The tags of a hold
    // one repeat and one empty string on purpose.
    AssetBundleManager::SetConfig(Catalogue(
        1, {Entry("a", 1, 100, {"initial", "", "initial"}, std::vector<std::string>{"b", "c"}),
            Entry("b", 1, 250, {"map1"}, std::vector<std::string>{"c"}), Entry("c", 1, 7, {"map1"})}));

    // An id is listed once for each time the tag stands in its entry, so the repeated tag gives a
    // twice. Callers that need unique ids must remove the repeats themselves.
    EXPECT_EQ(AssetBundleManager::GetBundleIdsByTag("initial"), (std::vector<std::string>{"a", "a"}));
    // The same address both times: the call hands out a stored list and does not build a new one.
    EXPECT_EQ(&AssetBundleManager::GetBundleIdsByTag("map1"), &AssetBundleManager::GetBundleIdsByTag("map1"));
    EXPECT_TRUE(AssetBundleManager::GetBundleIdsByTag("map9").empty());
    EXPECT_FALSE(AssetBundleManager::HasBundleTag(""));

    // Without the cache test the sum is 100 + 250 = 350 and the unknown id adds nothing. With
    // true, cached bundles are left out, and as all of them count as cached the sum is 0.
    EXPECT_EQ(AssetBundleManager::GetTotalSizeInKBForBundles({"a", "b", "zzz"}, false), 350);
    EXPECT_EQ(AssetBundleManager::GetTotalSizeInKBForBundles({"a", "b", "zzz"}, true), 0);

    // With true a bundle comes after what it needs: c, then b, which needs c, then a, which needs
    // both. With false the requested bundle leads. Either way c appears once despite its two
    // paths, and an unknown root gives no list at all, not an empty one.
    EXPECT_EQ(AssetBundleManager::GetDependenciesFor("a", true), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(AssetBundleManager::GetDependenciesFor("a", false), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(AssetBundleManager::GetDependenciesFor("zzz", true).has_value());
    EXPECT_EQ(AssetBundleManager::GetAllCachedBundles(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(AssetLookupTest, ACycleOfDependenciesEnds) {
    // The two bundles need each other, so a walk that did not remember where it had been would
    // never end. The dependency named gone has no entry and is left out of the result.
    AssetBundleManager::SetConfig(
        Catalogue(1, {Entry("a", 1, 1, {}, std::vector<std::string>{"b"}),
                      Entry("b", 1, 1, {}, std::vector<std::string>{"a", "gone"})}));
    EXPECT_EQ(AssetBundleManager::GetDependenciesFor("a", true), (std::vector<std::string>{"b", "a"}));
}

TEST_F(AssetLookupTest, PrintedForms) {
    struct Case {
        const char* name;
        std::string printed;
        std::string expected;
    };
    // The vertical flag changes nothing for an empty list, which stays on one line. The array form
    // uses braces, yet an empty array prints square brackets like a list. An entry prints its tags
    // in the array form.
    const Case cases[] = {
        {"list", AssetBundleHelper::ToPrintableString({"a", "b"}, false), "[a, b]"},
        {"vertical list", AssetBundleHelper::ToPrintableString({"a", "b"}, true), "[\n\ta,\n\tb\n]"},
        {"empty list", AssetBundleHelper::ToPrintableString({}, true), "[]"},
        {"array", AssetBundleHelper::ToPrintableArray({"a", "b"}, false), "{a, b}"},
        {"empty array", AssetBundleHelper::ToPrintableArray({}, false), "[]"},
        {"entry", bundles_testing::Entry("guns/common", 3, 1, {"initial", "mapcommon"}).ToString(),
         "[AssetBundleInfo: assetBundle=NULL, version=3, id=guns/common tags={initial, mapcommon} dl=False]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.printed, c.expected);
    }
}

TEST_F(AssetLookupTest, TheRoutineAnchorIsMadeOnceAndStopsWithItsObject) {
    using Vexmo::AssetBundles::StaticRoutineAnchor;
    int steps = 0;
    bool called = false;
    // The counter comes in as a parameter, not as a capture: a coroutine copies its parameters
    // into its own frame, while captures would live in the lambda object. The int it points to
    // must outlive the routine.
    auto counting = [](int* count) -> engine::Routine {
        for (int i = 0; i < 3; ++i) {
            ++*count;
            co_await engine::NextFrame{};
        }
    };
    StaticRoutineAnchor::StartRoutineWithCallback(counting(&steps), [&] { called = true; });
    StaticRoutineAnchor* anchor = StaticRoutineAnchor::Instance();
    ASSERT_NE(anchor, nullptr);
    EXPECT_TRUE(anchor->gameObject().SurvivesSceneLoad());
    EXPECT_EQ(anchor->gameObject().name(), "Vexmo.AssetBundles.StaticRoutineAnchor");
    // The routine waits a frame after each of its three steps, so two frames cannot bring it to
    // its end. The callback must stay silent until then.
    RunFrames(2);
    EXPECT_FALSE(called);
    RunFrames(3);
    EXPECT_TRUE(called);
    EXPECT_EQ(steps, 3);

    steps = 0;
    // The anchor goes away while the routine still has two steps left. Those steps must not run,
    // so the count stays at 1.
    StaticRoutineAnchor::StartRoutine(counting(&steps));
    engine::Destroy(anchor->gameObject());
    RunFrames(3);
    EXPECT_EQ(steps, 1);                                  // stopped with its object
    EXPECT_EQ(StaticRoutineAnchor::Instance(), nullptr);  // not made again
    // With the anchor gone, a new start gives back something that tests false, which is how a
    // caller can tell that its routine was not taken on.
    EXPECT_FALSE(StaticRoutineAnchor::StartRoutine(counting(&steps)));
}

}  // namespace
