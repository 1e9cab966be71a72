// The asset-bundle sample driver over the module: it waits for the cache,
// finds the "initial" bundles of the shipped configuration and reports
// success, counts nothing when all are there, and a hang stops everything.

#include "game/tools/bundle_downloader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "engine/app/application.h"
#include "engine/bundles/caching.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/core/static_reset.h"
#include "game/loading/bundles/asset_bundle_manager.h"

namespace {

using Vexmo::AssetBundles::AssetBundleManager;
using Vexmo::AssetBundles::BundleDownloader;

// The engine member is built before the constructor body runs and destroyed after the destructor
// body ends, so the resets on both sides run while an engine exists. The network is set
// unreachable, so the success these tests see has to come from bundles already in the cache.
class BundleDownloaderTest : public ::testing::Test {
protected:
    BundleDownloaderTest() {
        ResetGameStatics();
        engine::Caching::ResetForTesting();
        content::RegisterContent();
        AssetBundleManager::LoadBuiltinConfig();
        engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    }
    ~BundleDownloaderTest() override {
        engine::Application::ResetForTesting();
        engine::Caching::ResetForTesting();
        engine::Resources::ClearRegistrations();
        engine::SceneManager::ClearRegistrations();
        ResetGameStatics();
    }

    // Each call makes a new object. The caller gets a plain reference, which is valid only until
    // that object is destroyed.
    BundleDownloader& Driver() {
        return engine::GameObject::Create("BundleDownloader").AddComponent<BundleDownloader>();
    }

    engine::Engine engine;
};

TEST_F(BundleDownloaderTest, CachedInitialBundlesSucceedWithoutADownload) {
    // The cache is held back before SetInit, so the first three frames show the routine waiting.
    // The same three frames after SetReady(true) are enough for it to finish.
    engine::Caching::SetReady(false);
    BundleDownloader& driver = Driver();
    driver.SetInit();
    engine.RunFrames(3);
    EXPECT_TRUE(driver.initialBundleList.empty()) << "nothing happens before the cache is ready";
    EXPECT_TRUE(AssetBundleManager::ConfigURL().empty()) << "no remote configuration is fetched";

    engine::Caching::SetReady(true);
    engine.RunFrames(3);
    const std::vector<std::string>& tagged = AssetBundleManager::GetBundleIdsByTag("initial");
    // Guards the comparison below: if the tag matched nothing, two empty lists would be equal and
    // the test would prove nothing.
    EXPECT_FALSE(tagged.empty());
    EXPECT_EQ(driver.initialBundleList, tagged);
    EXPECT_TRUE(driver.AreInitialBundlesCached());
    EXPECT_EQ(driver.currentBundleNumber, 0) << "nothing to download";
    EXPECT_FALSE(driver.isDownloadingBundles);
}

// No frame runs and SetInit is not called. The list is filled by hand, so the two query methods
// are checked apart from the start-up routine.
TEST_F(BundleDownloaderTest, AnUnknownTagNeedsNothing) {
    BundleDownloader& driver = Driver();
    driver.initialBundleList = AssetBundleManager::GetBundleIdsByTag("no-such-tag");
    EXPECT_EQ(driver.GetBundlesToDownloadCount(), 0);
    EXPECT_TRUE(driver.GetBundlesToDownload().empty());
}

TEST_F(BundleDownloaderTest, AHangStopsEveryRoutineOfTheDriver) {
    engine::Caching::SetReady(false);
    BundleDownloader& driver = Driver();
    driver.SetInit();
    // A second routine is started beside Init, so the hang has more than one to stop.
    driver.LoadSomeAssetFromBundleAction();
    engine.RunFrame();
    AssetBundleManager::DownloadHangedEvent.Fire(std::string("guns/common"));
    // The cache turns ready only after the hang. A surviving Init would fill the list in these
    // three frames, as it does in the first test, so an empty list shows it was stopped.
    engine::Caching::SetReady(true);
    engine.RunFrames(3);
    EXPECT_TRUE(driver.initialBundleList.empty()) << "the stopped Init never reads the tag";

    // Destroy takes effect in the next frame. The driver must then have removed its listener, or
    // the static event would go on calling an object that is gone.
    engine::Destroy(driver.gameObject());
    engine.RunFrame();
    EXPECT_EQ(AssetBundleManager::DownloadHangedEvent.Count(), 0U);
}

TEST_F(BundleDownloaderTest, TheAssetsComeOutOfTheirBundles) {
    BundleDownloader& driver = Driver();
    engine::Resources::RegisterTemplate("Weapon1Prefab", [](engine::GameObject&) {});
    // The template gets its own scale and position so that both changes show: a y scale of 2
    // becomes 2 * 100 = 200, and an x of 5 must become 0.
    engine::Resources::RegisterTemplate("cube", [](engine::GameObject& root) {
        root.transform().SetLocalScale({1, 2, 1});
        root.transform().SetPosition({5, 5, 5});
    });
    driver.LoadSomeAssetFromBundleAction();
    engine.RunFrames(3);
    EXPECT_NE(engine::GameObject::Find("Weapon1Prefab(Clone)"), nullptr);
    bool isScaledAtOrigin = false;
    for (engine::GameObject* root : engine::SceneManager::GetRootGameObjects()) {
        const engine::Transform& at = root->transform();
        if (root->name() == "cube(Clone)" && at.localScale().y == 200 && at.position().x == 0)
            isScaledAtOrigin = true;
    }
    EXPECT_TRUE(isScaledAtOrigin) << "the cube is made 100 times larger at the origin";
}

}  // namespace
