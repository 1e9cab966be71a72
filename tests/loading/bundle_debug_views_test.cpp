// The bundle debug list, its lines and buttons, and the small view helpers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "engine/app/screen.h"
#include "engine/bundles/caching.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/immediate_gui_tester.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/loading/bundles/auto_scale_resizer.h"
#include "game/loading/bundles/debug_asset_bundles.h"
#include "game/loading/bundles/debug_bundle_item.h"
#include "game/loading/bundles/debug_bundle_item_list.h"
#include "game/loading/bundles/progress_bar.h"
#include "game/loading/bundles/spinner.h"
#include "tests/loading/bundles_test_support.h"

namespace {

using bundles_testing::Catalogue;
using bundles_testing::Entry;
using Vexmo::AssetBundles::AssetBundleManager;
using Vexmo::AssetBundles::DebugAssetBundles;
using Vexmo::AssetBundles::DebugBundleItem;
using Vexmo::AssetBundles::DebugBundleItemList;
using Vexmo::Helpers::AutoScaleResizer;

class DebugViewsTest : public bundles_testing::BundlesFixture {
protected:
    // The content is registered before any test asks for the debug list. fonts is marked local so
    // that one line shows a different label, and manifest is there for the button panel to read.
    DebugViewsTest() {
        content::RegisterContent(content::DefaultContentFolder());
        auto config =
            Catalogue(1, {Entry("guns/common", 1, 10), Entry("fonts", 1, 10), Entry("manifest", 1, 1)});
        config->Find("fonts")->isLocal = true;
        AssetBundleManager::SetConfig(config);
    }
    // The resizer test changes the screen size, which is static and would otherwise stay for later
    // tests.
    ~DebugViewsTest() override { engine::Screen::ResetForTesting(); }

    static std::string TextOf(const engine::Ref<engine::Text>& label) {
        return label ? label->text : "<none>";
    }
};

TEST_F(DebugViewsTest, TheListIsMadeOnceAndKeepsOneLinePerLoadedBundle) {
    AssetBundleManager::DebugListToggle(true);
    ASSERT_TRUE(AssetBundleManager::debugList);
    // Kept as a reference to the first object, so that the check after hiding and showing can tell
    // the same list from a new one.
    DebugBundleItemList& list = *AssetBundleManager::debugList;
    AssetBundleManager::DebugListToggle(false);
    EXPECT_FALSE(list.gameObject().activeSelf());
    AssetBundleManager::DebugListToggle(true);
    EXPECT_EQ(AssetBundleManager::debugList.Get(), &list);  // shown again, not made again

    // guns/common is announced twice, yet the list is keyed by bundle id, so two lines come out of
    // three events.
    for (const char* id : {"guns/common", "fonts", "guns/common"})
        AssetBundleManager::BundleDownloadRequestedEvent.Fire(AssetBundleManager::GetConfig()[id]);
    ASSERT_EQ(list.items.size(), 2u);
    // The labels are read only after some frames, which give the lines time to fill them in.
    RunFrames(2);
    DebugBundleItem& common = *list.items.at("guns/common");
    EXPECT_EQ(common.gameObject().name(), "BundleItem|guns/common");
    EXPECT_EQ(TextOf(common.downloadedDisplay), "CACHED");
    EXPECT_EQ(TextOf(list.items.at("fonts")->downloadedDisplay), "LOCAL ");
    EXPECT_EQ(TextOf(common.nameDisplay), "guns/common");
    EXPECT_EQ(TextOf(common.progressDisplay), "0");
    EXPECT_EQ(TextOf(list.readyDisplay), "READY");
    // The ready state belongs to the engine and not to the list. The label has to follow it on the
    // next frame without any event.
    engine::Caching::SetReady(false);
    RunFrames(1);
    EXPECT_EQ(TextOf(list.readyDisplay), "NOT READY");
    EXPECT_EQ(TextOf(list.spaceDisplay), "0MB/4294MB");

    // Hides the lines themselves; the list keeps its entries, as the later size checks show.
    list.ToggleAction();
    EXPECT_FALSE(common.gameObject().activeSelf());

    // The entry needs a bundle in it for Unload to have something to release. The bytes spell a
    // minimal JSON object that holds just a name.
    AssetBundleManager::GetConfig()["guns/common"].assetBundle = engine::AssetBundle::LoadFromMemory(
        std::vector<std::uint8_t>{'{', '"', 'n', 'a', 'm', 'e', '"', ':', '"', 'x', '"', '}'});
    // While this flag is set, an unloaded bundle keeps its line, so the size stays at 2.
    list.persistItemsThroughUnloading = true;
    AssetBundleManager::Unload("guns/common", false);
    EXPECT_EQ(list.items.size(), 2u);
    list.persistItemsThroughUnloading = false;
    // The event is fired by hand because the bundle was already unloaded above. With the flag off,
    // the same event removes the line.
    AssetBundleManager::BundleUnloadedEvent.Fire("guns/common");
    EXPECT_EQ(list.items.size(), 1u);
    // An id without a line must be ignored, not looked up as if it were there.
    AssetBundleManager::BundleUnloadedEvent.Fire("never-listed");
    engine::Caching::SetReady(true);
    // Clearing the cache removes the lines that are left, here the one for fonts, which was never
    // unloaded.
    AssetBundleManager::ClearCache();
    EXPECT_TRUE(list.items.empty());
}

TEST_F(DebugViewsTest, TheButtonPanelListsItsButtonsAndReadsTheManifest) {
    auto& panel = engine::GameObject::Create("Debug").AddComponent<DebugAssetBundles>();
    // Immediate-mode buttons exist only while a frame draws them. The GUI must be installed and a
    // frame run before the texts can be read.
    engine::ImmediateGui::EnsureInstalled();
    RunFrames(1);
    EXPECT_EQ(engine::ImmediateGuiTester::Texts(),
              (std::vector<std::string>{"DL Manifest", "Clear", "Test dl", "Cancel dl",
                                        "Save builtin\nconfig", "Wait\nTest"}));
    const std::string manifest =
        R"({"name": "manifest", "manifest": {"guns/common": "0000000000000000000000000000000a"}})";
    // The bundle is put into the entry by hand, so the button finds its manifest already loaded.
    AssetBundleManager::GetConfig()["manifest"].assetBundle =
        engine::AssetBundle::LoadFromMemory(std::vector<std::uint8_t>(manifest.begin(), manifest.end()));
    // The click is only queued up for the frames that follow, so the panel's list is checked after
    // they have run.
    engine::ImmediateGuiTester::ClickButton("DL Manifest");
    RunFrames(2);
    ASSERT_EQ(panel.bundles.size(), 1u);
    EXPECT_EQ(panel.bundles[0].bundle, "guns/common");
    EXPECT_EQ(panel.bundles[0].hashString, "0000000000000000000000000000000a");

    int cleared = 0;
    // Counts the event, which shows that the button clears the cache exactly once and does not
    // merely drop the bundle from the entry.
    AssetBundleManager::CacheClearedEvent.Add(cleared, [&] { ++cleared; });
    engine::ImmediateGuiTester::ClickButton("Clear");
    RunFrames(1);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(AssetBundleManager::GetConfig()["manifest"].assetBundle, nullptr);
}

TEST_F(DebugViewsTest, TheResizerScalesByHowMuchWiderTheScreenIsThanItsRatio) {
    struct Case {
        const char* name;
        int width;
        int height;
        ScreenRatio ratio;
        AutoScaleResizer::Axisy axis;
        engine::Vector3 scale;
    };
    // The screen ratio divided by the base ratio: 16:9 over 4:3 is 1.7778 / 1.3333, or about
    // 1.333.
    constexpr float k = 1.7777778f / 1.3333334f;
    // Vertical leaves x alone and horizontal leaves y alone, while z is scaled in each case. The
    // ratio is the longer side over the shorter, so 1080 by 1920 gives the same factor as 1920 by
    // 1080. An unset ratio stands for 16:9, which makes the factor 1 on a screen of that shape.
    const Case cases[] = {
        {"landscape 16:9 over 4:3, vertical",
         1920,
         1080,
         ScreenRatio::Ratio43,
         AutoScaleResizer::Axisy::vertical,
         {1, k, k}},
        {"portrait is the same ratio",
         1080,
         1920,
         ScreenRatio::Ratio43,
         AutoScaleResizer::Axisy::vertical,
         {1, k, k}},
        {"horizontal", 1920, 1080, ScreenRatio::Ratio43, AutoScaleResizer::Axisy::horizontal, {k, 1, k}},
        {"all", 1920, 1080, ScreenRatio::Ratio43, AutoScaleResizer::Axisy::all, {k, k, k}},
        {"unset is 16:9", 1920, 1080, ScreenRatio::RatioUnset, AutoScaleResizer::Axisy::all, {1, 1, 1}},
        {"square screen over 1:1", 500, 500, ScreenRatio::Ratio11, AutoScaleResizer::Axisy::all, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetResolution(c.width, c.height);
        engine::GameObject& scaled = engine::GameObject::Create("Scaled");
        scaled.SetActive(false);  // set up before its creation runs, as a template would
        auto& resizer = scaled.AddComponent<AutoScaleResizer>();
        resizer.baseRatio = c.ratio;
        resizer.axis = c.axis;
        // Activation is what runs the resizer, so ratio and axis must be in place by now. The
        // scale is read straight away, with no frame in between.
        scaled.SetActive(true);
        const engine::Vector3 scale = resizer.transform().localScale();
        EXPECT_NEAR(scale.x, c.scale.x, 1e-5f);
        EXPECT_NEAR(scale.y, c.scale.y, 1e-5f);
        EXPECT_NEAR(scale.z, c.scale.z, 1e-5f);
        EXPECT_TRUE(resizer.done);
    }

    engine::Screen::SetResolution(1920, 1080);
    engine::GameObject& once = engine::GameObject::Create("Once");
    once.SetActive(false);
    auto& late = once.AddComponent<AutoScaleResizer>();
    // With this priority the resizing waits for the first frame instead of happening at
    // activation.
    late.priority = AutoScaleResizer::EPriority::atFirstRun;
    late.baseRatio = ScreenRatio::Ratio43;
    late.destroyIfDone = true;
    once.SetActive(true);
    // Two frames, so that a second resize would show: it would give k * k, about 1.78, instead of
    // k.
    RunFrames(2);
    EXPECT_NEAR(once.transform().localScale().x, k, 1e-5f);  // resized once, then the component went
    EXPECT_EQ(once.GetComponent<AutoScaleResizer>(), nullptr);
}

TEST_F(DebugViewsTest, TheProgressBarAndTheSpinner) {
    engine::GameObject& holder = engine::GameObject::Create("Bar");
    auto& rect = holder.AddComponent<engine::RectTransform>();
    // This width of 300 is what a full bar means. It has to be set before the first SetProgress.
    rect.sizeDelta = {300, 20};
    auto& bar = holder.AddComponent<Vexmo::AssetBundles::Example::ProgressBar>();
    bar.bar = rect;
    bar.SetProgress(0.5f);
    EXPECT_NEAR(rect.rect().width, 150, 1e-4f);
    EXPECT_NEAR(rect.rect().height, 20, 1e-4f);
    // Going from a half to 1 must give 300 again and not 150: progress is a share of the full
    // width, not of the current one.
    bar.SetProgress(1);
    EXPECT_NEAR(rect.rect().width, 300, 1e-4f);

    auto& spinner =
        engine::GameObject::Create("Spinner").AddComponent<Vexmo::AssetBundles::Example::Spinner>();
    spinner.rot = {0, 90, 0};
    RunFrames(2);  // 1/60 s each
    // The spinner turns by rot degrees per second. Two frames of 1/60 s give 2 * 1.5 = 3 degrees
    // and this half second gives 45, so 48 in all, whatever the length of the frames.
    engine.RunFrame(0.5f);
    EXPECT_NEAR(spinner.transform().eulerAngles().y, 45 + 2 * 90.0f / 60, 0.01f);
}

}  // namespace
