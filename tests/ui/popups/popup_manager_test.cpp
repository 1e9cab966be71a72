// The popup manager: one popup at a time (replacing the open one, also while
// popups slide), closes asked while the counter is raised, close callbacks
// run once, the counter's fall-back, the cache purge on a scene load, the
// popup's own event listeners, and closes in a running mission.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "game/data/player_prefs_controller.h"
#include "game/menus/gun_selection_rotation.h"
#include "tests/ui/popups/popup_test_support.h"

namespace uitest {
namespace {

// Follows popups through the manager from request to close: which helper is active, whether the
// background stays up, which callbacks run and when the animation counter is back at zero. The
// counter links them, since a close asked for while it is raised is kept for later, and a request
// that comes then forces the open popup out. Most tests therefore settle after opening and let a
// second pass after closing, which covers the slide and the background's fade. Checks placed
// directly after a call state what must be true before another frame runs.
class PopupManagerTest : public PopupTest {
protected:
    // Scene registrations are not part of the fixture and would outlive the test that makes them,
    // so they are cleared here even if that test stops early.
    ~PopupManagerTest() override { engine::SceneManager::ClearRegistrations(); }

    // The reference is to the helper that is active now. It does not follow the manager to a later
    // popup.
    AnimationHelper& OpenSettled(int id = 18, Hashtable request = Request(1)) {
        PopupHelper::CreatePopup(id, request, false);
        Settle();
        return *manager->activeAnimationHelper;
    }
};

TEST_F(PopupManagerTest, ARequestReplacesTheOpenPopupAndKeepsTheBackground) {
    struct Case {
        const char* name;
        bool settleFirst;      // no animation runs when the second request comes
        bool withCloseAction;  // the first popup has its own close action
        int closeActionRuns;
    };
    // A settled popup is closed through its own close action, which runs once. One that is still
    // sliding in is forced out and its close action is skipped, so the last row expects 0 although
    // it has one.
    const Case cases[] = {
        {"settled, own close action", true, true, 1},
        {"settled, plain close", true, false, 0},
        {"while sliding in: forced out", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        Hashtable first = Request(1);
        if (c.withCloseAction) first["CloseAction"] = std::function<void()>([&] { ++runs; });
        PopupHelper::CreatePopup(18, first, false);
        if (c.settleFirst) Settle();
        // Taken before the second request, which makes the manager point to the new popup's
        // helper.
        AnimationHelper& old = *manager->activeAnimationHelper;
        PopupHelper::CreatePopup(3, Request(2), false);
        AnimationHelper& now = *manager->activeAnimationHelper;
        EXPECT_NE(&old, &now);
        Settle();
        EXPECT_EQ(runs, c.closeActionRuns);
        EXPECT_FALSE(old.isActive) << "the old popup slid out";
        EXPECT_TRUE(now.isActive);
        EXPECT_EQ(manager->activePopupController(), now.GetComponent<PopupGenericController>());
        EXPECT_TRUE(manager->blendActive) << "one continuous background";
        EXPECT_EQ(PopupHelper::popupAnimationCounter(), 0);
        PopupHelper::ClosePopup(true, "", true);
        Settle();
    }
}

TEST_F(PopupManagerTest, ACloseAskedWhilePopupsSlideIsCarriedOutAfterwards) {
    PopupHelper::CreatePopup(18, Request(1), false);
    // Without a running slide the close would be carried out at once, and the test would no longer
    // cover a kept close.
    ASSERT_GT(PopupHelper::popupAnimationCounter(), 0);
    PopupHelper::ClosePopup();
    EXPECT_TRUE(manager->anyPopupActive()) << "not while the slide runs";
    Settle();
    // Settle sees the slide-in out. The extra second gives the kept close time to run and the
    // background its 0.2 s wait and 0.3 s fall.
    engine.RunSeconds(1);
    EXPECT_FALSE(manager->anyPopupActive());
    EXPECT_FALSE(manager->blendActive);

    // A close that was kept does not reach the popup that replaced its own.
    PopupHelper::CreatePopup(18, Request(1), false);
    PopupHelper::ClosePopup();
    Settle();
    PopupHelper::CreatePopup(0, Request(2), false);
    AnimationHelper& replacement = *manager->activeAnimationHelper;
    Settle();
    engine.RunSeconds(1);
    // Compares the helper itself, because a check for some active popup would not tell the
    // replacement from the popup the close was meant for.
    EXPECT_EQ(manager->activeAnimationHelper.Get(), &replacement);
}

TEST_F(PopupManagerTest, CloseCallbacksRunOnceAfterTheClose) {
    std::vector<std::string> calls;
    // The address of this variable ties a callback to its removal, so the same pointer goes to
    // SetOnClose and to Remove.
    const int key = 0;
    OpenSettled();
    // The callback registers another one while callbacks are being run. The new one must still run
    // in the same close, so the list has to bear growing during the pass.
    PopupHelper::SetOnClose(
        [&] {
            calls.push_back("first");
            PopupHelper::SetOnClose([&] { calls.push_back("added meanwhile"); }, false);
        },
        false);
    PopupHelper::SetOnClose([&] { calls.push_back("removed"); }, false, &key);
    PopupHelper::Remove(&key);
    EXPECT_TRUE(calls.empty());
    PopupHelper::ClosePopup();
    // Checked before any frame runs: callbacks are called inside ClosePopup and do not wait for
    // the slide-out.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added meanwhile"}));
    Settle();
    OpenSettled();
    PopupHelper::ClosePopup();
    EXPECT_EQ(calls.size(), 2U) << "forgotten after running";
    const auto& unloaded = engine::Resources::UnloadedAssets();
    EXPECT_EQ(std::count(unloaded.begin(), unloaded.end(), "PopupDataSO"), 2)
        << "the layouts go with each close";
    Settle();
    OpenSettled();
    EXPECT_TRUE(manager->anyPopupActive()) << "and load again for the next request";
}

TEST_F(PopupManagerTest, APopupThatIsFollowedKeepsTheBackgroundOnce) {
    OpenSettled();
    // The true marks that another popup follows. It holds the background through one close only,
    // and the second close below fades it as usual.
    PopupHelper::SetOnClose([] {}, true);
    PopupHelper::ClosePopup();
    engine.RunSeconds(1);
    EXPECT_TRUE(manager->blendActive);
    EXPECT_FALSE(PopupHelper::isPopupAfterClose) << "the flag is spent";
    OpenSettled();
    PopupHelper::ClosePopup();
    engine.RunSeconds(1);
    EXPECT_FALSE(manager->blendActive);
}

TEST_F(PopupManagerTest, CloseWithoutPopupFadesTheBackgroundAndLetsTheGunRotate) {
    int rotations = 0;
    int callbacks = 0;
    GunSelectionRotation::RotationOn.Add(rotations, [&] { ++rotations; });
    PopupHelper::FadeIn();
    Settle();
    PopupHelper::SetOnClose([&] { ++callbacks; }, false);
    PopupHelper::ClosePopup();
    engine.RunSeconds(1);
    EXPECT_FALSE(manager->blendActive);
    EXPECT_EQ(rotations, 1);
    // No popup was open, so nothing counts as closed and the callback is left waiting.
    EXPECT_EQ(callbacks, 0);
    // The waiting callback refers to a local of this test and must not outlive it.
    PopupHelper::Clear();
}

TEST_F(PopupManagerTest, TheCounterFallsBackToZeroFourSecondsAfterItsLastChange) {
    PopupHelper::SetPopupAnimationCounter(3);
    engine.RunSeconds(2);
    PopupHelper::SetPopupAnimationCounter(2);
    // 5.9 s after the first change but 3.9 s after the second: the value still stands, so each
    // change starts the four seconds anew. The next 0.2 s takes it to 4.1 s and to zero.
    engine.RunSeconds(3.9);
    EXPECT_EQ(PopupHelper::popupAnimationCounter(), 2);
    engine.RunSeconds(0.2);
    EXPECT_EQ(PopupHelper::popupAnimationCounter(), 0);
}

TEST_F(PopupManagerTest, ASceneLoadForgetsDestroyedViewsAndTheNextRequestMakesThemAgain) {
    engine::SceneManager::RegisterScene("Blank", [] {});
    OpenSettled();
    PopupHelper::QuickClosePopup();
    PopupGenericController* before = View("GenericPopup1");
    ASSERT_NE(before, nullptr);
    engine::SceneManager::LoadScene("Blank");
    engine.RunFrames(2);
    EXPECT_FALSE(manager->popups.contains("GenericPopup1"));
    // Requests alternate, so without this reset the next one would take GenericPopup2 and leave
    // GenericPopup1 missing.
    PopupHelper::currentActivePopup = 0;
    OpenSettled();
    // Checked for being there and not compared with the old pointer, because a new object may be
    // given the address of a destroyed one.
    EXPECT_NE(View("GenericPopup1"), nullptr);
}

TEST_F(PopupManagerTest, ClosingDropsOnlyThePopupsOwnListeners) {
    int others = 0;
    int popup = 0;
    ShopController::PurchaseCompleted.Add(others, [&] { ++others; });
    EnergyManager::onTimeChange.Add(others, [&](float) { ++others; });
    OpenSettled();
    PopupHelper::AddPurchaseCompletedListener([&] { ++popup; });
    PopupHelper::AddEnergyTimeListener([&](float) { ++popup; });
    ShopController::PurchaseCompleted.Fire();
    EXPECT_EQ(popup, 1);
    PopupHelper::ClosePopup();
    engine.RunSeconds(1);
    ShopController::PurchaseCompleted.Fire();
    EnergyManager::onTimeChange.Fire(3.0f);
    EXPECT_EQ(popup, 1);
    // The two purchases and the one time change. The popup's own listeners saw only the first
    // purchase, before the close.
    EXPECT_EQ(others, 3);
}

TEST_F(PopupManagerTest, InAMissionPopupsAppearAndGoAtOnceUnlessForced) {
    GameStatusHolder::gameStatus = GameStatus::Ingame;
    PopupHelper::CreatePopup(9, Request(2), false);
    AnimationHelper& helper = *manager->activeAnimationHelper;
    EXPECT_EQ(helper.holder->transform().localPosition(), (engine::Vector3{0, 0, 0})) << "no slide";
    engine.RunFrames(2);
    EXPECT_EQ(PopupHelper::popupAnimationCounter(), 0);
    PopupHelper::ClosePopup();
    // No frame has run since the close, so in a mission the view is switched off within the call.
    EXPECT_FALSE(helper.gameObject().activeSelf()) << "hidden at once";
    EXPECT_FALSE(manager->blendActive);

    PopupHelper::CreatePopup(9, Request(2), false);
    engine.RunFrames(2);
    // Asks for the slide in spite of the mission. The close uses the flag up, so it has to be set
    // again for each close that should slide.
    PopupHelper::forceFadeAnim = true;
    PopupHelper::ClosePopup();
    EXPECT_FALSE(PopupHelper::forceFadeAnim);
    EXPECT_GT(PopupHelper::popupAnimationCounter(), 0) << "slides out";
}

TEST_F(PopupManagerTest, TheItemHelpCountStartsAtItsTuningValueUntilOneIsSaved) {
    PlayerPrefsController::prefsContainer.emplace().Init();  // a fresh record has counted nothing
    EXPECT_EQ(PopupHelper::itemHelperPopupCnt(), 3) << "the shipped tuning value";
    // Zero is the value that tells a saved count from none: code that took 0 for "not saved" would
    // return the tuning value 3 again.
    PopupHelper::SetItemHelperPopupCnt(0);
    EXPECT_EQ(PopupHelper::itemHelperPopupCnt(), 0) << "a saved 0 is a count, not a gap";
    EXPECT_EQ(PlayerPrefsController::prefsContainer->itemHelperPopupCnt, 0);
    // The container is shared state, so it is emptied to keep the saved 0 from reaching later
    // tests.
    PlayerPrefsController::prefsContainer.reset();
}

}  // namespace
}  // namespace uitest
