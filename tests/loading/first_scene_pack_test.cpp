// The shipped first scene's pieces beside the start-up sequence: the
// first-run download screen the start-up loader can start, which finds every
// bundle built in, reports ready and keeps its widget hidden, and whose
// widget and loader talk to each other; and the cloud store's receiver, which takes the native
// side's answers by name and outlives the scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "engine/app/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/text_mesh.h"
#include "game/core/global.h"
#include "game/core/static_reset.h"
#include "game/data/distributed_prefs.h"
#include "game/data/game_data_holder.h"
#include "game/data/i_cloud_events.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/string_label.h"
#include "game/loading/bundles/asset_bundle_main_loader.h"
#include "game/loading/bundles/download_assistant_initial.h"
#include "game/loading/bundles/initial_asset_manager.h"
#include "game/loading/startup/main_loader.h"

// A named namespace: the folder's tests are compiled together.
namespace first_scene {

using Vexmo::AssetBundles::AssetBundleMainLoader;
using Vexmo::AssetBundles::DownloadAssistantInitial;
using Vexmo::AssetBundles::InitialAssetManager;

std::string Shown(const engine::Ref<StringLabel>& label) {
    return label->gameObject().GetComponent<engine::TextMesh>()->text;
}

class FirstScenePackTest : public ::testing::Test {
protected:
    FirstScenePackTest() {
        ResetGameStatics();
        content::RegisterContent();
        engine::SceneManager::LoadScene(content::kFirstScene);
        startUp = engine::FindObjectOfType<MainLoader>();
        // The sequence itself is the start-up's tests' matter: held here, so
        // only what the first scene places runs.
        startUp->SetEnabled(false);
        // As the sequence has by its bundle step: a record (a new player's)
        // and the enemies on the maps.
        PlayerPrefsController::prefsContainer.emplace();
        PlayerPrefsController::prefsContainer->Init();
        GameDataHolder::LoadEnemiesOnMap();
        engine.RunFrame();
    }
    ~FirstScenePackTest() override {
        engine::Resources::ClearRegistrations();
        engine::SceneManager::ClearRegistrations();
        engine::SceneManager::ResetState();
        ResetGameStatics();
    }

    InitialAssetManager& Screen() const { return *startUp->initialAssetManager.Get(); }
    DownloadAssistantInitial& Widget() const { return *Screen().assistant.Get(); }
    AssetBundleMainLoader& Bundles() const { return *Screen().loader.Get(); }

    engine::Engine engine;
    MainLoader* startUp = nullptr;
};

TEST_F(FirstScenePackTest, TheFirstRunDownloadFindsEveryBundleBuiltInAndReportsReady) {
    ASSERT_TRUE(startUp->initialAssetManager);
    ASSERT_TRUE(Screen().assistant && Screen().loader);
    EXPECT_EQ(Bundles().loader.Get(), startUp) << "the catalogue address the start-up chose";
    EXPECT_FALSE(Widget().isShown()) << "nothing offered yet";

    // As the start-up's bundle step starts it, then the widget's download button.
    startUp->StartRoutine(startUp->AssetBundlePart());
    engine.RunFrames(2);
    EXPECT_FALSE(Bundles().allBundleReady) << "reading the catalogue fetches nothing";
    Widget().UserDownload();
    engine.RunFrames(5);

    std::vector<std::string> required = Bundles().CollectRequiredBundleToDownload();
    AssetBundleMainLoader::AddUserBundles(required);
    EXPECT_EQ(Bundles().bundleToDownload, required);
    EXPECT_FALSE(required.empty()) << "the first-run bundles and the enemies' are listed";
    EXPECT_EQ(Bundles().GetBundlesToDownloadCount(), 0);
    EXPECT_TRUE(Bundles().allBundleReady);
    EXPECT_FALSE(Widget().isShown());
    EXPECT_FALSE(Widget().processing);
}

TEST_F(FirstScenePackTest, TheWidgetsCancelAndTheLoadersReportsShowOnTheWidget) {
    Widget().UserDownload();
    Widget().CancelDownload();
    EXPECT_EQ(Shown(Widget().statusLabel), "Cancelled");
    EXPECT_EQ(Shown(Widget().progressLabel), "");
    EXPECT_FALSE(Widget().processing);

    // The player cancelled earlier: the screen offers the rest, which is nothing.
    Bundles().SetUserNeedToDownload();
    EXPECT_EQ(Shown(Widget().statusLabel), "Download additional data(about 0 B)");
    Bundles().SetForNeedDownloadViaCarrier({}, {});
    EXPECT_FALSE(Widget().isShown()) << "a carrier network waits for the player's leave, widget hidden";
}

TEST_F(FirstScenePackTest, TheCloudStoresAnswersReachItsReceiverWhichOutlivesTheScene) {
    engine::GameObject* receiver = engine::GameObject::Find("iCloudEvents");
    ASSERT_NE(receiver, nullptr);
    ASSERT_NE(receiver->GetComponent<iCloudEvents>(), nullptr);
    ASSERT_EQ(engine::Prefs::GetInt("iCloudEnabled"), 2) << "the start-up loader settles on no cloud store";

    receiver->SendMessage("UseICloudResponse", std::string("1"));
    EXPECT_EQ(engine::Prefs::GetInt("iCloudEnabled"), 1);
    EXPECT_TRUE(DistributedPrefs::useDistributedStorage);

    engine::SceneManager::LoadScene("Blank");
    receiver = engine::GameObject::Find("iCloudEvents");
    ASSERT_NE(receiver, nullptr) << "a later answer finds it in the next scene";
    Global::iCloudClosed = false;
    receiver->SendMessage("UseICloudResponse", std::string("0"));
    EXPECT_EQ(engine::Prefs::GetInt("iCloudEnabled"), 2);
    EXPECT_EQ(engine::Prefs::GetInt("iCloudReady"), 1);
    EXPECT_FALSE(DistributedPrefs::useDistributedStorage);
    EXPECT_TRUE(Global::iCloudClosed);
}

}  // namespace first_scene
