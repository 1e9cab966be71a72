// The first-run bundle flow: what it gathers, its counts and sizes, and its
// callbacks.

#include "game/loading/bundles/asset_bundle_main_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_prefs_controller.h"
#include "game/loading/main_loader.h"
#include "tests/loading/bundles_test_support.h"

namespace {

using bundles_testing::Catalogue;
using bundles_testing::Entry;
using Vexmo::AssetBundles::AssetBundleMainLoader;
using Vexmo::AssetBundles::AssetBundleManager;

class MainLoaderTest : public bundles_testing::BundlesFixture {
protected:
    MainLoaderTest() {
        // Two heading lines, then one row for each map: the map id, a tab, and the enemy ids split
        // by semicolons. Map 1 thus has enemies 1 and 2. The file must be written before
        // LoadEnemiesOnMap reads it.
        WriteContent("Raw/enemiesonmap.txt",
                     "map\tenemy ids\nmapID\tenemies\n1\t1;2\n2\t2;3\n3\t3\n4\t3\n5\t3;2\n100\t2");
        GameDataHolder::LoadEnemiesOnMap();
        PlayerPrefsController::prefsContainer.emplace();  // a fresh player: the enemies they can meet
        // The entries overlap on purpose. enemies/enemy2 is both tagged initial and an enemy, so
        // it could be listed twice. enemies/enemy3 has no tag and can only come in as an enemy,
        // and d can only come in as a downloaded bundle.
        AssetBundleManager::SetConfig(
            Catalogue(1, {Entry("a", 1, 100, {"initial"}), Entry("enemies/enemy2", 1, 250, {"initial"}),
                          Entry("enemies/enemy3", 1, 7), Entry("d", 1, 1)}));
        loader = &engine::GameObject::Create("Loader").AddComponent<AssetBundleMainLoader>();
        loader->onInitLoaded.Add(initLoaded, [this](bool current) { initLoaded.push_back(current); });
    }

    // The preferences are static and would otherwise carry over into the next test.
    ~MainLoaderTest() override { PlayerPrefsController::prefsContainer.reset(); }

    AssetBundleMainLoader* loader = nullptr;
    std::vector<bool> initLoaded;
};

TEST_F(MainLoaderTest, TheFullListIsTheFirstRunBundlesTheEnemiesAndTheDownloadedOnesOnce) {
    // Bundle d is new to the list through its download record, while a is already there through
    // its tag and must not be added again.
    AssetBundleManager::AddDownloadedFileVersions("d", {1}, "https://x/d");
    AssetBundleManager::AddDownloadedFileVersions("a", {1}, "https://x/a");
    loader->StartBundleDownload();
    RunFrames(4);

    // The order is part of the contract: tagged bundles first, then the enemies, then the
    // downloaded ones, with an id staying at its first place. The middle part is taken from
    // GetEnemiesList, so the test does not fix the order of that list.
    std::vector<std::string> expected{"a", "enemies/enemy2"};
    for (const std::string& id : GameDataHolder::GetEnemiesList())
        if (std::ranges::find(expected, id) == expected.end()) expected.push_back(id);
    expected.push_back("d");
    EXPECT_EQ(loader->bundleToDownload, expected);
    // Makes sure that the loop above really added something: this id has no other way into the
    // list.
    EXPECT_NE(std::ranges::find(expected, "enemies/enemy3"), expected.end());
    EXPECT_EQ(initLoaded, (std::vector<bool>{true}));
    EXPECT_TRUE(loader->allBundleReady);
    // The list itself is full, but the count leaves out cached bundles, and here each one counts
    // as cached.
    EXPECT_EQ(loader->GetBundlesToDownloadCount(), 0);
    EXPECT_TRUE(loader->AreUserBundlesCached());
}

TEST_F(MainLoaderTest, SizesCountOnlyKnownBundlesAndNothingWhenCached) {
    // The known bundles add up to 100 + 250 = 350 KB, given in bytes as 350 * 1024 = 358400; the
    // unknown id adds nothing. With true, cached bundles are skipped and nothing remains.
    loader->LoadAssetBundles({"a", "enemies/enemy2", "unknown"});
    RunFrames(3);
    EXPECT_EQ(loader->GetBundlesToDownloadSize(false), 350 * 1024);
    EXPECT_EQ(loader->GetBundlesToDownloadSize(true), 0);
    EXPECT_EQ(initLoaded, (std::vector<bool>{true}));
}

TEST_F(MainLoaderTest, CallbacksOfTheFlow) {
    std::vector<std::string> said;
    // All five handlers write to the same list, so one comparison checks which callbacks ran, in
    // what order, and that the others stayed silent.
    loader->onUserDownload.Add(said, [&] { said.push_back("user download"); });
    loader->onInitLoaded.Add(said, [&](bool) { said.push_back("ready"); });
    loader->onNotEnoughSpace.Add(said, [&] { said.push_back("no space"); });
    loader->onCellularPopupLock.Add(said, [&] { said.push_back("carrier"); });
    loader->onNoConnection.Add(said, [&] { said.push_back("no connection"); });

    loader->UserDownload();
    RunFrames(3);
    EXPECT_EQ(said, (std::vector<std::string>{"user download", "ready"}));

    // Nothing to download never runs short, whatever the buffer.
    said.clear();
    engine::DiskSpace::SetAvailableSpace(100);
    loader->freeSpaceBuffer = 200ull * 1048576;
    // The list is set by hand and DownloadBundles runs on its own, outside the flow that reports
    // readiness. That is why no callback at all is expected, while the bundle number still moves
    // to 1 for the single entry.
    loader->bundleToDownload = {"a"};
    loader->StartRoutine(loader->DownloadBundles());
    RunFrames(3);
    EXPECT_TRUE(said.empty());
    EXPECT_EQ(loader->currentBundleNumber, 1);

    // On a carrier connection the routine asks before going on, even though the one bundle in the
    // list is already cached.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    loader->StartRoutine(loader->DownloadBundles());
    RunFrames(2);
    EXPECT_EQ(said, (std::vector<std::string>{"carrier"}));
    // The answer to the popup is kept in a flag on the loader.
    loader->Download3GButtonAction();
    EXPECT_TRUE(loader->allowedDownloadViaCarrier);
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);

    said.clear();
    loader->isContentBlocked = true;
    loader->NoInternetLoadingScenario();
    EXPECT_EQ(said, (std::vector<std::string>{"no connection"}));
}

TEST_F(MainLoaderTest, TheCatalogueAddressFollowsTheStartUpLoadersChoice) {
    MainLoader startUp;
    // Choice 3 lies beyond the last index of both lists below, which is 1 for androidConfigs and 2
    // for editorConfig. In both cases the last entry is what comes back.
    startUp.currentSelectedConfig = 3;
    loader->loader = &startUp;
    loader->androidConfigs = {"https://a", "https://b"};
    EXPECT_EQ(loader->GetConfigURL(), "https://b");
    // useLocal takes precedence: androidConfigs is still filled, but the address now comes from
    // editorConfig.
    loader->useLocal = true;
    loader->editorConfig = {"e0", "e1", "e2"};
    EXPECT_EQ(loader->GetConfigURL(), "e2");
}

}  // namespace
