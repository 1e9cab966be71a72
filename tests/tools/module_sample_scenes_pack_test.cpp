// The shipped module sample scenes: each loads by name and answers a press.

#include <gtest/gtest.h>

#include <string>

#include "content/code/content_pack.h"
#include "content/code/tools/module_sample_scenes.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/app/screen.h"
#include "engine/bundles/caching.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/sdk/android_bridge.h"
#include "engine/sdk/connectivity_plugin.h"
#include "engine/sdk/notification_plugin.h"
#include "engine/sdk/sdk.h"
#include "engine/ui/button.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/immediate_gui_tester.h"
#include "engine/ui/ui_tester.h"
#include "game/core/static_reset.h"
#include "game/loading/bundles/asset_bundle_manager.h"
#include "game/services/privacy_policy.h"
#include "game/services/session_info.h"
#include "game/tools/bundle_downloader.h"

namespace {

// Loads the sample scenes by name and works their buttons the way a user would. The fixture sets
// the Android platform and a fixed screen size, registers the content so that scene names resolve,
// and installs the immediate GUI. Each test loads one scene, lets it run two frames and presses a
// button, or calls the driver directly, then looks at the state of the service behind it. The
// teardown clears those registrations and settings, since they are global and would carry over
// into later tests.
class ModuleSampleScenesTest : public ::testing::Test {
protected:
    // The resets come first, so that the platform, resolution and content set afterwards are not
    // wiped again.
    ModuleSampleScenesTest() {
        ResetGameStatics();
        engine::Prefs::ResetForTesting();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        engine::AndroidBridge::ResetForTesting();
        engine::Screen::SetResolution(1920, 1080);
        content::RegisterContent();
        engine::ImmediateGui::EnsureInstalled();
    }
    // Runs while the engine member is still alive, because members are destroyed after the
    // destructor's body.
    ~ModuleSampleScenesTest() override {
        engine::Resources::ClearRegistrations();
        engine::SceneManager::ClearRegistrations();
        engine::SceneManager::ResetState();
        engine::Application::ResetForTesting();
        engine::AndroidBridge::ResetForTesting();
        engine::Sdk::ResetForTesting();
        engine::Caching::ResetForTesting();
        engine::Screen::ResetForTesting();
        engine::Prefs::ResetForTesting();
        ResetGameStatics();
    }

    // The two frames let the scene start up and draw its buttons, which Press needs to find.
    void Load(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        engine.RunFrames(2);
    }
    // Finds the button by its exact text, line breaks included, and then runs two frames so that
    // both the reaction and the redrawn screen can be checked.
    void Press(const char* label) {
        engine::ImmediateGuiTester::ClickButton(label);
        engine.RunFrames(2);
    }

    engine::Engine engine;
};

TEST_F(ModuleSampleScenesTest, TheRaterSampleCountsASession) {
    Load(content::kRaterExampleScene);
    Press("Add");
    // Checked twice: the counter itself, and the text drawn from it after the press.
    EXPECT_EQ(Vexmo::Rater::Example::SessionInfo::Session, 1);
    EXPECT_NE(engine::ImmediateGuiTester::Find("session: 1"), nullptr);
}

TEST_F(ModuleSampleScenesTest, TheNotificationsSampleSchedules) {
    Load(content::kNotificationsExampleScene);
    // The channels are there as soon as the scene has started, before any button is pressed.
    EXPECT_EQ(engine::NotificationPlugin::Channels().size(), 5U);
    Press("Set normal\nnotif");
    ASSERT_EQ(engine::NotificationPlugin::Scheduled().size(), 1U);
    EXPECT_EQ(engine::NotificationPlugin::Scheduled().front().id, 3);
}

TEST_F(ModuleSampleScenesTest, ThePrivacySampleOpensTheWindow) {
    Load(content::kPrivacyPolicyExampleScene);
    // One listener right after loading, so the sample subscribes on its own and only once.
    EXPECT_EQ(Vexmo::Other::Info::PrivacyPolicy::onClosed.Count(), 1U) << "the sample listens";
    engine::GameObject* button = engine::GameObject::Find("PrivacyPolicyButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(engine::UiTester::Click(*button->GetComponentInChildren<engine::Button>()));
    Vexmo::Other::Info::PrivacyPolicy* window = nullptr;
    // The window is looked for among the scene's root objects after the click, and it must be
    // active in the hierarchy, not merely present.
    for (engine::GameObject* root : engine::SceneManager::GetRootGameObjects())
        if (auto* found = root->GetComponent<Vexmo::Other::Info::PrivacyPolicy>()) window = found;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->gameObject().activeInHierarchy());
}

TEST_F(ModuleSampleScenesTest, TheBundleSampleFindsTheInitialBundles) {
    Load(content::kBundleDownloaderScene);
    auto* driver = engine::FindObjectOfType<Vexmo::AssetBundles::BundleDownloader>();
    ASSERT_NE(driver, nullptr);
    // Called directly in place of a button press; the frames after it give the driver time to fill
    // its list.
    driver->SetInit();
    engine.RunFrames(3);
    // Compared with the manager's own answer for the tag, so the test holds when the set of
    // initial bundles changes.
    EXPECT_EQ(driver->initialBundleList,
              Vexmo::AssetBundles::AssetBundleManager::GetBundleIdsByTag("initial"));
}

TEST_F(ModuleSampleScenesTest, TheConnectivitySampleRegistersAndIgnoresItsButtons) {
    Load(content::kConnectivityExampleScene);
    // Registration comes from loading the scene, before the press.
    EXPECT_TRUE(engine::ConnectivityPlugin::IsRegistered());
    Press("Is conn?");
    // The same four texts after the press: the button neither adds nor removes one.
    EXPECT_EQ(engine::ImmediateGuiTester::Texts().size(), 4U);
}

}  // namespace
