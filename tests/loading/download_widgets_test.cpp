// The download widgets, the gun page's bundles and the first-run asset
// screen with its failure popups.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"
#include "game/loading/bundles/asset_bundle_main_loader.h"
#include "game/loading/bundles/download_assistant.h"
#include "game/loading/bundles/download_assistant_initial.h"
#include "game/loading/bundles/download_assistant_tier.h"
#include "game/loading/bundles/gun_bundle_element.h"
#include "game/loading/bundles/gun_page_bundle_manager.h"
#include "game/loading/bundles/initial_asset_manager.h"
#include "game/menus/gun_preview.h"
#include "game/menus/gun_selecion_camera_controller.h"
#include "game/menus/gun_selection_controller.h"
#include "game/ui/popup_helper.h"
#include "tests/loading/bundles_test_support.h"

namespace {

using bundles_testing::Catalogue;
using bundles_testing::Entry;
using Vexmo::AssetBundles::AssetBundleElement;
using Vexmo::AssetBundles::AssetBundleLoader;
using Vexmo::AssetBundles::AssetBundleMainLoader;
using Vexmo::AssetBundles::AssetBundleManager;
using Vexmo::AssetBundles::DownloadAssistant;
using Vexmo::AssetBundles::DownloadAssistantInitial;
using Vexmo::AssetBundles::DownloadAssistantTier;
using Vexmo::AssetBundles::GunPageBundleManager;
using Vexmo::AssetBundles::InitialAssetManager;

// A widget's status line: a label over a text mesh.
template <class Widget>
Widget& MakeWidget(const char* name) {
    // The status line gets an object of its own that is not attached to the widget's, so tests can
    // hide the widget and still read the text last written to the line.
    engine::GameObject& root = engine::GameObject::Create(name);
    Widget& widget = root.AddComponent<Widget>();
    engine::GameObject& line = engine::GameObject::Create(std::string(name) + "Status");
    line.AddComponent<engine::TextMesh>();
    line.AddComponent<StringLabel>().usesOnlyMainFont = true;
    widget.statusLabel = line.GetComponent<StringLabel>();
    return widget;
}

std::string Shown(const engine::Ref<StringLabel>& label) {
    // Reads the text from the mesh on the label's own object, the one MakeWidget added, so the
    // checks see what would be drawn.
    return label->gameObject().GetComponent<engine::TextMesh>()->text;
}

class DownloadWidgetsTest : public bundles_testing::BundlesFixture {
protected:
    DownloadWidgetsTest() {
        // The sizes here are in units of 1024 bytes: 1840 of them are 1,884,160 bytes, which the
        // widgets show in steps of 1000 as 1.88MB. The tier2 mark is what the tier widget's test
        // looks up.
        std::vector<bundles_testing::AssetBundleInfo> entries{Entry("guns/common", 3, 1840, {"tier2"})};
        for (int n = 1; n <= 14; ++n)
            entries.push_back(Entry("guns/gun" + std::to_string(n) + "asset", 2, 2000));
        AssetBundleManager::SetConfig(Catalogue(1, entries));
    }
};

TEST_F(DownloadWidgetsTest, AFreshGunPageLoadsOnlyTheSelectedGunsModel) {
    // Each template notes its gun number when it is instantiated, so built lists the models made,
    // in order, and a model made twice would appear twice.
    std::vector<int> built;
    for (int n = 1; n <= 14; ++n)
        engine::Resources::RegisterTemplate("PostGameWeapon" + std::to_string(n),
                                            [&built, n](engine::GameObject& root) {
                                                built.push_back(n);
                                                root.AddComponent<GunPreview>();
                                            });
    engine::GameObject& page = engine::GameObject::Create("GunPage");
    auto& camera = page.AddComponent<GunSelecionCameraController>();
    auto& bundles = page.AddComponent<GunPageBundleManager>();
    DownloadAssistant& widget = MakeWidget<DownloadAssistant>("Widget");
    // The widget starts hidden, as the page should leave it when the bundle is already there.
    widget.gameObject().SetActive(false);
    bundles.downloadAssistant = widget;
    bundles.gunSelectionCameraController = camera;
    bundles.Init();
    bundles.Enable();
    ASSERT_EQ(bundles.gunBundles.size(), 14u);
    // The list counts from zero and the names from one: index 13 holds gun14asset and
    // PostGameWeapon14.
    EXPECT_EQ(bundles[13].bundleName_, "guns/gun14asset");
    EXPECT_EQ(bundles[13].assetName, "PostGameWeapon14");
    // LoadedBundle means the bundle is there but its model has not been made. The status moves on
    // to Available once the model exists, as index 2 shows below.
    EXPECT_EQ(bundles[0].status(), AssetBundleElement::BundleStatus::LoadedBundle);

    // Index 2 is the third gun, so PostGameWeapon3 is the one template that may run and the model
    // belongs in camera slot 2. The load is spread over frames, hence the six frames before the
    // checks.
    bundles.CheckStatus(2);
    RunFrames(6);
    EXPECT_EQ(built, (std::vector<int>{3}));
    // This guards the index below. The list may be longer than three, as only the selected slot
    // matters here.
    ASSERT_GE(camera.guns.size(), 3u);
    EXPECT_TRUE(camera.guns[2]);
    EXPECT_EQ(bundles[2].status(), AssetBundleElement::BundleStatus::Available);
    EXPECT_FALSE(widget.isShown());
    EXPECT_EQ(Shown(widget.statusLabel), "Loaded");

    bundles.CheckStatus(2);  // already there: nothing more is made
    RunFrames(4);
    EXPECT_EQ(built.size(), 1u);
}

TEST_F(DownloadWidgetsTest, TheCarrierQuestionIsAskedOncePerRunUnlessThePlayerAsked) {
    UsePopups();
    engine::GameObject& page = engine::GameObject::Create("GunPage");
    auto& controller = page.AddComponent<GunSelectionController>();
    GunSelectionController::instance = controller;
    // The selected group picks the bundle that OnComplete asks about, which is why the status is
    // later changed on bundles[4].
    controller.selectedGunGroup = 4;
    auto& bundles = page.AddComponent<GunPageBundleManager>();
    bundles.Init();

    // The loader's result is handed in directly, so the test needs neither a carrier network nor a
    // running download.
    bundles.OnComplete(AssetBundleLoader::LoadingStatus::NoCelluarAgreement);
    ASSERT_TRUE(PopupHelper::lastInfoPopup.has_value());
    EXPECT_EQ(PopupHelper::lastInfoPopup->titleID, "");
    EXPECT_EQ(PopupHelper::lastInfoPopup->descriptionID, "#AgreeFor 3g#");
    EXPECT_EQ(PopupHelper::lastInfoPopup->buttonTextID, "button_ok");

    // The record is cleared so that a second popup could be told from the first. The same result
    // now shows nothing, because the question has already been asked in this run.
    PopupHelper::lastInfoPopup.reset();
    bundles.OnComplete(AssetBundleLoader::LoadingStatus::NoCelluarAgreement);
    EXPECT_FALSE(PopupHelper::lastInfoPopup.has_value());
    // A download the player started is the exception: with this status on the selected bundle the
    // question comes back although it was asked before.
    bundles[4].SetStatus(AssetBundleElement::BundleStatus::UserDownloading);
    bundles.OnComplete(AssetBundleLoader::LoadingStatus::NoCelluarAgreement);
    ASSERT_TRUE(PopupHelper::lastInfoPopup.has_value());

    // Agreeing sets a static flag, so the leave covers the page's bundles rather than one
    // download, and bundles[4] reads it as its own permission.
    PopupHelper::lastInfoPopup->okAction();
    EXPECT_TRUE(GunPageBundleManager::isAllowedViaCarrier);
    EXPECT_TRUE(bundles[4].IsAllowedViaCarrier());
}

TEST_F(DownloadWidgetsTest, TheGunWidgetsButtonAndEvents) {
    DownloadAssistant& widget = MakeWidget<DownloadAssistant>("Widget");
    std::vector<std::string> cancelled;
    widget.cancelDL.Add(cancelled, [&](const std::string& id) { cancelled.push_back(id); });
    // Cancelling with no bundle set still fires cancelDL, so subscribers must cope with an id that
    // names no bundle.
    widget.CancelDownload();
    EXPECT_EQ(cancelled, (std::vector<std::string>{""}));

    widget.Enable("guns/common");
    EXPECT_TRUE(widget.isShown());
    EXPECT_EQ(widget.actionBtn.text, "#Download#");
    // The button holds the method to call as text. Renaming UserDownload or CancelDownload
    // therefore needs the same change in these strings, which the compiler won't point out.
    EXPECT_EQ(widget.actionBtn.methodToCall, "UserDownload");
    EXPECT_EQ(Shown(widget.statusLabel), "Download 1.88MB");
    // Giving the widget a bundle to follow turns the same button from starting the download into
    // cancelling it.
    widget.SetDownloadBundle(AssetBundleManager::GetConfig().Find("guns/common"));
    EXPECT_EQ(widget.actionBtn.methodToCall, "CancelDownload");
    EXPECT_EQ(Shown(widget.statusLabel), "Downloading 1.88MB");
    widget.CancelDownload();
    EXPECT_EQ(cancelled.back(), "guns/common");
    // Cancelling also lets go of the bundle, so the widget stops following it.
    EXPECT_EQ(widget.currentDownloadBundle, nullptr);

    widget.StartDownloading();  // follows nothing: shows and follows until the next frame
    EXPECT_TRUE(widget.processing);
    RunFrames(1);
    EXPECT_FALSE(widget.isShown());

    DownloadAssistantTier& tier = MakeWidget<DownloadAssistantTier>("Tier");
    // guns/common is listed under tier2, so the 0 B comes from leaving cached bundles out of the
    // sum and not from a tier without bundles.
    tier.Show("tier2", false);
    EXPECT_EQ(Shown(tier.statusLabel), "Download 0 B");  // every bundle counts as cached
}

TEST_F(DownloadWidgetsTest, TheFirstRunWidgetCountsBundles) {
    DownloadAssistantInitial& widget = MakeWidget<DownloadAssistantInitial>("Initial");
    widget.gameObject().SetActive(false);
    widget.StartDownloading();  // nothing to download
    EXPECT_FALSE(widget.isShown());
    EXPECT_FALSE(widget.processing);

    // The count supplies the total and each bundle set afterwards advances the number before it,
    // so the first bundle of three reads 1/3. The trailing space is part of the expected text.
    widget.SetBundleToDownloadCount(3);
    widget.SetDownloadBundle(AssetBundleManager::GetConfig().Find("guns/common"));
    EXPECT_EQ(Shown(widget.statusLabel), "Downloading 1/3 ");
    int resumed = 0;
    // The widget does not restart the download itself; it fires onResume and leaves the work to
    // whoever subscribed.
    widget.onResume.Add(resumed, [&] { ++resumed; });
    widget.UserDownload();
    EXPECT_EQ(resumed, 1);
    widget.CancelDownload();
    EXPECT_EQ(Shown(widget.statusLabel), "Cancelled");

    // The flag picks the step between units. With false it is 1024, so 1536 / 1024 gives 1.50KB;
    // with true it is 1000, so 999 stays in bytes. A negative signed count also stays in bytes and
    // keeps its sign.
    EXPECT_EQ(InitialAssetManager::HumanReadableByteCount(std::uint64_t{1536}, false), "1.50KB");
    EXPECT_EQ(InitialAssetManager::HumanReadableByteCount(std::uint64_t{999}, true), "999 B");
    EXPECT_EQ(InitialAssetManager::HumanReadableByteCount(std::int64_t{-5}, true), "-5 B");
}

TEST_F(DownloadWidgetsTest, TheFirstRunFailuresShowAnInformationPopupThatTriesAgain) {
    UsePopups();
    engine::GameObject& screen = engine::GameObject::Create("InitialAssets");
    auto& loader = screen.AddComponent<AssetBundleMainLoader>();
    // With useLocal set, a starting loader switches AssetBundleConfig::isLocal on. The end of this
    // test uses that as the sign that the retry really started it.
    loader.useLocal = true;
    // 200 times 1048576 bytes, which the popup shows as 200.00MB because it counts in steps of
    // 1024. In steps of 1000 it would read 209.72MB.
    loader.freeSpaceBuffer = 200ull * 1048576;
    DownloadAssistantInitial& widget = MakeWidget<DownloadAssistantInitial>("Initial");
    auto& manager = screen.AddComponent<InitialAssetManager>();
    manager.loader = loader;
    manager.assistant = widget;
    // Available space is given in megabytes, so this is the 100.00MB in the expected text. It is
    // set before the frame in which the manager starts and takes its reading.
    engine::DiskSpace::SetAvailableSpace(100);
    RunFrames(1);
    EXPECT_EQ(manager.remainingFreeSpace, 10u);

    // Each case names the loader method that reports the failure, so both reports go through the
    // same checks from the loader to the popup.
    struct Case {
        const char* name;
        void (AssetBundleMainLoader::*report)();
        std::string text;
        std::string button;
    };
    const Case cases[] = {
        {"no connection", &AssetBundleMainLoader::SetForBadConfig, "FATAL ERROR", "button_try_again"},
        {"not enough space", &AssetBundleMainLoader::NotEnoughSpace,
         "Not enough free space.\nGame is about to download additional data (about 200.00MB)..\n You need "
         "100.00MB.\n You have 100.00MB\n Retry after cleaning.",
         "button_retry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both traces of the round before are undone, the recorded popup and the hidden widget, so
        // each report has to raise its own popup and hide the widget itself.
        PopupHelper::lastInfoPopup.reset();
        widget.gameObject().SetActive(true);
        (loader.*c.report)();
        ASSERT_TRUE(PopupHelper::lastInfoPopup.has_value());
        EXPECT_EQ(PopupHelper::lastInfoPopup->descriptionID, c.text);
        EXPECT_EQ(PopupHelper::lastInfoPopup->buttonTextID, c.button);
        EXPECT_FALSE(widget.isShown());
    }

    PopupHelper::lastInfoPopup.reset();
    // The flag is set before the call because it tells the loader that the game cannot go on
    // without the content, and the missing connection then ends in a popup.
    loader.isContentBlocked = true;
    loader.NoInternetLoadingScenario();
    ASSERT_TRUE(PopupHelper::lastInfoPopup.has_value());
    EXPECT_EQ(PopupHelper::lastInfoPopup->descriptionID,
              "Game need to download additional data.\nCheck your internet connection and try again");
    EXPECT_EQ(PopupHelper::lastInfoPopup->buttonTextID, "button_try_again");

    // Switched off by hand so that finding it on again can only come from the loader's new start.
    Vexmo::AssetBundles::AssetBundleConfig::isLocal = false;
    PopupHelper::lastInfoPopup->okAction();  // the retry starts the loader again
    RunFrames(2);
    EXPECT_TRUE(Vexmo::AssetBundles::AssetBundleConfig::isLocal);
}

TEST_F(DownloadWidgetsTest, AStartedBundleLoadShowsOnTheFirstRunWidget) {
    engine::GameObject& screen = engine::GameObject::Create("InitialAssets");
    DownloadAssistantInitial& widget = MakeWidget<DownloadAssistantInitial>("Initial");
    auto& manager = screen.AddComponent<InitialAssetManager>();
    // No loader is set on this manager, so what the widget shows comes from the call and the
    // static event below.
    manager.assistant = widget;
    // The manager needs a frame to start and subscribe; an event fired before that would pass it
    // by.
    RunFrames(1);
    manager.OnDownloadStarted(2);
    // Firing the event by hand stands for a bundle load that has begun. The manager passes the
    // bundle on to the widget, which counts it as the first of the two announced above.
    AssetBundleManager::BundleDownloadRequestedEvent.Fire(AssetBundleManager::GetConfig()["guns/common"]);
    EXPECT_EQ(widget.currentDownloadBundle, AssetBundleManager::GetConfig().Find("guns/common"));
    EXPECT_EQ(Shown(widget.statusLabel), "Downloading 1/2 ");
    EXPECT_FALSE(widget.isShown());  // every bundle counts as cached: nothing to follow

    // The widget sits on its own object and outlives the screen, so its counter can still be read.
    // A manager that stayed subscribed would raise it from 1 to 2 when the next bundle is fired.
    engine::Destroy(screen);
    RunFrames(1);
    AssetBundleManager::BundleDownloadRequestedEvent.Fire(AssetBundleManager::GetConfig()["guns/gun1asset"]);
    EXPECT_EQ(widget.currentBundleNo, 1);  // the screen has let go of the event
}

}  // namespace
