// The menu's side-track clouds: which track, if any, points the player at its
// page when the notifier's object becomes active (the saved 1 against the
// running 2 of a started track), where its cloud goes, and the button locks
// by main step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "engine/base/strings.h"
#include "engine/render/sprite_renderer.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/menus/page_changed_helper.h"
#include "game/services/swrve_events_controller.h"
#include "game/ui/tutorial/deactivate_button.h"
#include "game/ui/tutorial/menu_tutorial_controller.h"
#include "game/ui/tutorial/tutorial_disabler.h"
#include "game/ui/tutorial/tutorial_notifier_helper.h"
#include "tests/ui/tutorial/tutorial_test_support.h"

namespace uitest {
namespace {

using TM = TutorialManager;
// Checks how the menu picks one side track to advertise at the moment the notifier's object
// becomes active. The fixture keeps that object inactive, so a test can set the main and side
// steps first and then trigger the decision with Activate(). The decision changes the static steps
// and the saved state at once, but the cloud appears in the elements holder only after a delay, so
// the tests run frames in steps of this length before they look for it. The last two tests cover
// buttons that are locked by the main step or greyed out.
constexpr float kTutorialNotifierFrame = 0.02f;

class TutorialNotifierTest : public TutorialTest {
protected:
    TutorialNotifierTest() {
        content::RegisterContent();
        GameStatusHolder::gameStatus = GameStatus::Menu;
        MenuTutorialController::Instance()->Init();
        holder = TutorialElementsHolder::instance.Get();
        BountyItem bounty;
        // Matches the progress of 5 that MakeBountyReady() stores under the same name, which is
        // what makes the bounty ready.
        bounty.quantity = 5;
        GameDataHolder::bounties.Add("kill_10", bounty);
        notifier = &Inactive("Notifier").AddComponent<TutorialNotifierHelper>();
    }
    // The bounties are static and outlive the fixture, so the entry is removed before the next
    // test adds its own.
    ~TutorialNotifierTest() override { GameDataHolder::bounties.Clear(); }

    static void MakeBountyReady() { PlayerData::SetBountyProgress("kill_10", 5); }
    void Activate() { notifier->gameObject().SetActive(true); }
    // The saved field of the tutorial state: 3 bounty, 6 daily missions.
    static int SavedField(size_t index) {
        // Returns -1 when no state was saved, which keeps that apart from a saved 0.
        if (!Record().tutorialState) return -1;
        return std::stoi(engine::Split(*Record().tutorialState, ';').at(index));
    }

    TutorialElementsHolder* holder = nullptr;
    TutorialNotifierHelper* notifier = nullptr;
};

TEST_F(TutorialNotifierTest, TheFirstTrackThatAppliesPlacesItsCloud) {
    struct Case {
        const char* name;
        int main, boost, bounty, daily;
        bool bountyReady;
        bool flag;
        int boostAfter, bountyAfter, dailyAfter;
        int savedBounty, savedDaily;  // -1: nothing saved
        int cloudPosition;            // -1: no cloud
    };
    // A bounty at 0 or at a saved 1 ends at a running 2 with 1 saved, so after a restart its cloud
    // is offered again. The daily track does the same once the main track is done and no other
    // applies. Boost comes first: at 3 it moves to 4, sets a daily step of 2 back to 1 and saves
    // nothing. At 4 it sets the flag without a cloud, which keeps the other tracks out.
    const Case cases[] = {
        {"all done", 590, 3, 0, 0, true, false, 3, 0, 0, -1, -1, -1},
        {"boost at its page hint", 120, 3, 0, 2, true, true, 4, 0, 1, -1, -1, 12},
        {"boost hint already set blocks the others", 340, 4, 0, 0, true, true, 4, 0, 0, -1, -1, -1},
        {"bounty ready", 120, 0, 0, 0, true, true, 0, 2, 0, 1, 0, 10},
        {"bounty saved at 1 after a restart", 120, 0, 1, 0, true, true, 0, 2, 0, 1, 0, 10},
        {"bounty past its cloud: daily missions", 340, 0, 2, 0, true, true, 0, 2, 2, 2, 1, 14},
        {"no bounty ready", 120, 0, 0, 0, false, false, 0, 0, 0, -1, -1, -1},
        {"daily missions only once the main track is done", 320, 0, 2, 0, true, false, 0, 2, 0, -1, -1, -1},
    };
    for (const Case& c : cases) {
        // Going inactive clears the notifier's flag; if it stayed set from the case before, the
        // next activation would decide nothing.
        notifier->gameObject().SetActive(false);
        Record().tutorialState.reset();
        Record().bountiesData.reset();
        if (c.bountyReady) MakeBountyReady();
        // Reset, so that a cloud left over from the previous case is not taken for this one's.
        holder->currentElementID = -1;
        TM::step = static_cast<TutorialStep>(c.main);
        TM::boostStep = static_cast<BoostTutStep>(c.boost);
        TM::bountyStep = static_cast<BountyTutStep>(c.bounty);
        TM::dailyMissionStep = static_cast<DailyMissionTutStep>(c.daily);

        Activate();
        EXPECT_EQ(notifier->settedTutorialCloud, c.flag) << c.name;
        EXPECT_EQ(static_cast<int>(TM::boostStep), c.boostAfter) << c.name;
        EXPECT_EQ(static_cast<int>(TM::bountyStep), c.bountyAfter) << c.name;
        EXPECT_EQ(static_cast<int>(TM::dailyMissionStep), c.dailyAfter) << c.name;
        EXPECT_EQ(SavedField(3), c.savedBounty) << c.name;
        EXPECT_EQ(SavedField(6), c.savedDaily) << c.name;
        EXPECT_EQ(holder->currentElementID, -1) << c.name << ": the cloud waits";
        // Cases without a cloud wait just as long, so one that appears late is caught too.
        engine.RunSeconds(0.35, kTutorialNotifierFrame);
        if (c.cloudPosition < 0) {
            EXPECT_EQ(holder->currentElementID, -1) << c.name;
            continue;
        }
        ASSERT_EQ(holder->currentElementID, 2) << c.name;
        const TutorialElement& cloud = *holder->GetCurrentElement();
        EXPECT_EQ(cloud.transform().localPosition(), holder->tutorialElementPositions.at(c.cloudPosition))
            << c.name;
        EXPECT_EQ(cloud.assignedPage, Global::MenuPages::Gun) << c.name;
        // The arrow points at the cloud's own floating element, not at a separate anchor in the
        // menu.
        EXPECT_EQ(cloud.arrowSetup.targetTR.Get(), &cloud.floatingElement->transform()) << c.name;
        EXPECT_FLOAT_EQ(cloud.arrowSetup.holderEndPos.y, -0.13f) << c.name;
    }
}

TEST_F(TutorialNotifierTest, OneCloudUntilTheObjectWasInactiveOnce) {
    TM::step = TutorialStep::CompletedDailyHunt;
    Activate();
    ASSERT_EQ(TM::dailyMissionStep, DailyMissionTutStep::GoToDailyMissionPage);
    // Set back by hand, so that a second decision would be visible as GoToDailyMissionPage again.
    TM::dailyMissionStep = DailyMissionTutStep::NotTrigerred;
    notifier->OnActivated();  // the decision again without leaving
    EXPECT_EQ(TM::dailyMissionStep, DailyMissionTutStep::NotTrigerred);
    notifier->gameObject().SetActive(false);
    EXPECT_FALSE(notifier->settedTutorialCloud);
    Activate();
    EXPECT_EQ(TM::dailyMissionStep, DailyMissionTutStep::GoToDailyMissionPage);
}

TEST_F(TutorialNotifierTest, TheBountyTrackCountsMenuPageChangesOnce) {
    TM::step = TutorialStep::ChooseMainContractMode;
    MakeBountyReady();
    Activate();
    notifier->gameObject().SetActive(false);
    // Puts the track at its running step, so the second activation registers for page changes once
    // more. If both registrations counted, the single page change below would give 2.
    TM::bountyStep = BountyTutStep::SetGoToBountiesPage;
    Activate();  // registers again by the same name: ignored
    Global::SetActivePage(Global::MenuPages::Gun);
    EXPECT_TRUE(PageChangedHelper::IsRegistered("actionsCounterSinceBountiesTriggered"));
    EXPECT_EQ(SwrveEventsController::actionsCounterSinceBountiesTriggered(), 1);
}

TEST_F(TutorialTest, ButtonsUnlockFromTheStepAfterTheirUnlockStep) {
    struct Case {
        const char* name;
        int main;
        bool enabled;
    };
    // The unlock step itself is still locked: with BuyFirstGun at 100, a main step of 100 keeps
    // the button off and 110 turns it on.
    for (const Case& c : {Case{"at the unlock step", 100, false}, Case{"before it", 90, false},
                          Case{"after it", 110, true}}) {
        TutorialManager::step = static_cast<TutorialStep>(c.main);
        engine::GameObject& object = Inactive(c.name);
        object.AddComponent<engine::SpriteRenderer>();
        auto& button = object.AddComponent<BasicButton>();
        button.button = object.GetComponent<engine::SpriteRenderer>();
        auto& lock = object.AddComponent<TutorialBtnDisabler>();
        lock.unlockStep = TutorialStep::BuyFirstGun;
        lock.btn = &button;
        // Starts in the opposite state, so the expected value can only come from the lock acting
        // when the object becomes active.
        button.btnEnabled = !c.enabled;
        object.SetActive(true);
        EXPECT_EQ(button.btnEnabled, c.enabled) << c.name;
    }
}

TEST_F(TutorialTest, ADeactivatedButtonIsGreyFromTheStart) {
    engine::GameObject& object = Inactive("Grey");
    auto& face = object.AddComponent<engine::SpriteRenderer>();
    object.AddComponent<DeactivateButton>();
    // No frame is run after this, so the grey must be set by the activation itself.
    object.SetActive(true);
    ASSERT_NE(face.sharedMaterial(), nullptr);
    EXPECT_FLOAT_EQ(face.sharedMaterial()->GetFloat("_GrayscaleFactor"), 1.0f);
}

}  // namespace
}  // namespace uitest
