// The menu tutorial: the hint each menu step sets up (bubble, position,
// anchor, page, clips, arrow) and the mode it asks for, the steps that pass
// straight on to the next phase, and the guarded step change of the menu
// controls.

#include "game/ui/tutorial/menu_tutorial_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/code/content_pack.h"
#include "engine/core/world.h"
#include "game/core/routine_manager.h"
#include "game/menus/mission_selection_controller.h"
#include "game/ui/tutorial/tutorial_positioners_holder.h"
#include "tests/ui/tutorial/tutorial_test_support.h"

namespace uitest {
namespace {

using Page = Global::MenuPages;
using Step = TutorialStep;
constexpr float kMenuTutorialControllerFrame = 0.02f;

// Runs the controller on the shipped content but with stand-alone anchors. The anchors are
// registered by name before the controller is initialised, so each step can find the target of its
// arrow.
class MenuTutorialTest : public TutorialTest {
protected:
    MenuTutorialTest() {
        content::RegisterContent();
        GameStatusHolder::gameStatus = GameStatus::Menu;
        // The map hint test relies on this starting page: a hint assigned to the map has to stay
        // hidden until the page changes.
        Global::SetActivePage(Page::Main);
        auto& positioners =
            engine::GameObject::Create("Positioners").AddComponent<TutorialPositionersHolder>();
        // The names the hint table expects as arrow targets. Each transform is also kept in the
        // test's own map, and at() throws there if a row names an anchor missing from this list.
        for (const char* name : {"MenuPlayBtn", "BuyGunGoldBtn", "MainContractMode", "FreelancePreyMode",
                                 "FreelanceHunterMode", "DailyHuntMode", "MissionPagePlay"}) {
            auto& anchor = engine::GameObject::Create(name).AddComponent<TutorialPositioner>();
            positioners.tutorialPositions.Add(name, &anchor);
            anchors[name] = &anchor.transform();
        }
        positioners.Init();
        controller = MenuTutorialController::Instance();
        controller->Init();
        holder = controller->elementsHolder.Get();
    }

    // These pointers own nothing. Once the controller's object is destroyed, as in the last test,
    // this one must not be followed.
    MenuTutorialController* controller = nullptr;
    TutorialElementsHolder* holder = nullptr;
    std::map<std::string, engine::Transform*> anchors;
};

// Changes to each step in turn and compares the whole hint. There is no reset between rows, so a
// value left over from the previous hint shows up: the 0.3 delay of ChooseMainContractMode must be
// back at 0 for MainContractsFails.
TEST_F(MenuTutorialTest, EachMenuStepSetsUpItsHint) {
    struct Case {
        Step step;
        MissionModes mode;
        int element, position;
        const char* anchor;  // none: the bubble itself
        const char* text;
        Page page;
        const char* clipIn;
        float inDelay;
        ArrowAnimator::Direction direction;
        float maxOscilate, endY;
    };
    using D = ArrowAnimator::Direction;
    using M = MissionModes;
    const Case cases[] = {
        {Step::ClaimReward, M::None, 3, 0, nullptr, "tutorial_8", Page::Daily, "TutorialSlideInUp", 0, D::Top,
         0.1f, 0.13f},
        {Step::GoToWeaponMenu, M::None, 0, 1, "MenuPlayBtn", "tutorial_9", Page::Main, "TutorialSlideInUp",
         0.4f, D::Bottom, 0.13f, 0.3f},
        {Step::BuyFirstGun, M::None, 0, 3, "BuyGunGoldBtn", "tutorial_10", Page::Gun, "TutorialSlideInUp", 0,
         D::Bottom, 0.03f, 0.15f},
        {Step::ChooseMainContractMode, M::Mission, 0, 4, "MainContractMode", "tutorial_12", Page::Map,
         "TutorialSlideInUpLong", 0.3f, D::Bottom, 0.08f, 0.25f},
        {Step::MainContractsFails, M::Mission, 0, 4, "MainContractMode", "tutorial_13", Page::Map,
         "TutorialSlideInUp", 0, D::Bottom, 0.08f, 0.25f},
        {Step::Freelance1Fails, M::FreelancePrey, 0, 5, "FreelancePreyMode", "tutorial_13", Page::Map,
         "TutorialSlideInUpLong", 0, D::Bottom, 0.08f, 0.25f},
        {Step::ChooseFreelance2Mode, M::FreelanceHunter, 0, 6, "FreelanceHunterMode", "tutorial_12",
         Page::Map, "TutorialSlideInUpLong", 0, D::Bottom, 0.08f, 0.25f},
        {Step::BossFails, M::Boss, 0, 7, nullptr, "tutorial_13", Page::Map, "TutorialSlideInUpLong", 0,
         D::Bottom, 0.15f, -0.13f},
        {Step::ChooseDailyHuntMode, M::DailyHunting, 0, 8, "DailyHuntMode", "tutorial_12", Page::Map,
         "TutorialSlideInUpLong", 0, D::Bottom, 0.08f, 0.25f},
        {Step::PlayDailyHuntMode, M::DailyHunting, 0, 13, "MissionPagePlay", "tutorial_9", Page::Map,
         "TutorialSlideInUp", 0, D::Bottom, 0.13f, 0.3f},
    };
    for (const Case& c : cases) {
        // Failures are labelled with the step's number, which is the enum value and not the place
        // of the row in the table.
        const std::string name = std::to_string(static_cast<int>(c.step));
        TutorialManager::ChangeStep(c.step);
        // Fatal on purpose, because the current element is dereferenced on the next line and there
        // is none when the id is -1.
        ASSERT_EQ(holder->currentElementID, c.element) << name;
        const TutorialElement& bubble = *holder->GetCurrentElement();
        EXPECT_EQ(controller->desiredMode, c.mode) << name;
        EXPECT_EQ(bubble.assignedPage, c.page) << name;
        EXPECT_EQ(bubble.inAnimationName, c.clipIn) << name;
        // The clips come in pairs: a short slide in goes with the short slide out, a long one with
        // the long one. The text is wrapped in a string because comparing bare character pointers
        // would compare addresses.
        EXPECT_EQ(bubble.outAnimationName, std::string(c.clipIn) == "TutorialSlideInUp"
                                               ? "TutorialSlideOutDown"
                                               : "TutorialSlideOutDownLong")
            << name;
        EXPECT_FLOAT_EQ(bubble.animInDelay, c.inDelay) << name;
        // The table's position is an index into the holder's list of places. at() throws if the
        // list is too short.
        EXPECT_EQ(bubble.transform().localPosition(), holder->tutorialElementPositions.at(c.position))
            << name;
        EXPECT_EQ(bubble.label->id, c.text) << name;
        const engine::Transform* target =
            c.anchor ? anchors.at(c.anchor) : &bubble.floatingElement->transform();
        EXPECT_EQ(bubble.arrowSetup.targetTR.Get(), target) << name;
        EXPECT_EQ(bubble.arrowSetup.direction, c.direction) << name;
        EXPECT_FLOAT_EQ(bubble.arrowSetup.maxOscilate, c.maxOscilate) << name;
        EXPECT_FLOAT_EQ(bubble.arrowSetup.holderEndPos.y, c.endY) << name;
        // Slide time, delay and motion are the same for all these hints, so they are fixed here
        // and have no column in the table.
        EXPECT_FLOAT_EQ(bubble.arrowSetup.slideAnimTime, 1.0f) << name;
        EXPECT_FLOAT_EQ(bubble.arrowSetup.delay, 0.2f) << name;
        EXPECT_EQ(bubble.arrowSetup.animType, ArrowAnimator::ArrowAnimType::Oscilate) << name;
    }
}

// One ChangeStep call has to carry the tutorial through to the next phase. No frame is run in
// between, so the chain must finish inside the call.
TEST_F(MenuTutorialTest, StepsThatLeadOnChainToTheNextPhase) {
    struct Case {
        const char* name;
        Step from;
        bool played2ndContract;
        Step to;
    };
    const Case cases[] = {
        {"main contract done", Step::CompletedMainContract, false, Step::ChooseFreelance1Mode},
        {"prey info read", Step::ReadFreelance1Info, false, Step::ChooseFreelance1Mode},
        {"prey done", Step::CompletedFreelance1, false, Step::ChooseFreelance2Mode},
        {"hunter info read", Step::ReadFreelance2Info, false, Step::ChooseFreelance2Mode},
        {"hunter done, second contract to play", Step::CompletedFreelance2, false,
         Step::Choose2ndMainContract},
        {"hunter done, second contract played", Step::CompletedFreelance2, true, Step::ChooseBossMode},
        {"boss info read", Step::ReadBossInfo, false, Step::ChooseBossMode},
        {"boss done", Step::CompletedBoss, false, Step::ChooseDailyHuntMode},
    };
    for (const Case& c : cases) {
        // The list is shared by all rows. Without clearing it, the event added for one row would
        // still steer the rows after it.
        TutorialManager::completedEvents.clear();
        // This event alone decides where CompletedFreelance2 leads: without it to
        // Choose2ndMainContract, with it to ChooseBossMode.
        if (c.played2ndContract)
            TutorialManager::completedEvents.push_back(TutorialEvent::Played2ndMainContract);
        TutorialManager::ChangeStep(c.from);
        EXPECT_EQ(TutorialManager::step, c.to) << c.name;
        // Stops before the dereference below if the chain ended on a step that sets up no hint.
        ASSERT_NE(holder->GetCurrentElement(), nullptr) << c.name;
        EXPECT_EQ(holder->GetCurrentElement()->assignedPage, Page::Map)
            << c.name << ": the next hint is set up";
    }
}

TEST_F(MenuTutorialTest, TheSecondContractSwitchesTheMapPageAndTheBossEndIsSaved) {
    // No event has been recorded, so this leads to the second main contract. The mission page's
    // choose and play steps must follow, while the arrow still points at the same main contract
    // button.
    TutorialManager::ChangeStep(Step::CompletedFreelance2);
    EXPECT_EQ(MissionSelectionController::mainContractChooseStep, Step::Choose2ndMainContract);
    EXPECT_EQ(MissionSelectionController::mainContractPlayStep, Step::Play2ndMainContract);
    EXPECT_EQ(holder->GetCurrentElement()->arrowSetup.targetTR.Get(), anchors.at("MainContractMode"));

    TutorialManager::ChangeStep(Step::CompletedBoss);
    // The record is compared as its whole text, so any change to the saved format breaks this
    // check too.
    EXPECT_EQ(Record().tutorialState, "310;0;0;0;0;0;0");
}

TEST_F(MenuTutorialTest, PlayStepsKeepTheModeOfTheirChooseStep) {
    // The choose step has to come first, because it sets the mode. The play step then only moves
    // the arrow to the play button and leaves the mode as it was.
    TutorialManager::ChangeStep(Step::ChooseFreelance1Mode);
    TutorialManager::ChangeStep(Step::PlayFreelance1Mode);
    EXPECT_EQ(controller->desiredMode, MissionModes::FreelancePrey);
    EXPECT_EQ(holder->GetCurrentElement()->arrowSetup.targetTR.Get(), anchors.at("MissionPagePlay"));
}

TEST_F(MenuTutorialTest, InGameAndLaterStepsChangeNothingHere) {
    for (Step step :
         {Step::TouchZoomBtn, Step::GoToMainMenu, Step::ShowMissionObjective, Step::CompletedDailyHunt}) {
        TutorialManager::ChangeStep(step);
        // -1 means that no hint is current. The fixture is new for this test, so the id and the
        // mode must still hold their starting values after each of these steps.
        EXPECT_EQ(holder->currentElementID, -1);
        EXPECT_EQ(controller->desiredMode, MissionModes::None);
        // Also shows that none of these steps passes on to another one.
        EXPECT_EQ(TutorialManager::step, step);
    }
}

TEST_F(MenuTutorialTest, TheMapHintShowsOnlyOnTheMapPageWithTheLongClip) {
    TutorialManager::ChangeStep(Step::ChooseMainContractMode);
    // A full second on the main page, longer than the hint's own delay, shows that the bubble
    // waits for its page and not just for time to pass.
    engine.RunSeconds(1, kMenuTutorialControllerFrame);
    EXPECT_FALSE(holder->GetElement(0)->BodyActive());
    Global::SetActivePage(Page::Map);
    // The 0.3 is the delay this step gives its hint, and the 0.1 is a margin. The check therefore
    // falls after the start of the clip and before its end.
    engine.RunSeconds(0.25 + 0.3 + 0.1, kMenuTutorialControllerFrame);
    EXPECT_TRUE(holder->GetElement(0)->animating);
    engine.RunSeconds(1, kMenuTutorialControllerFrame);
    EXPECT_TRUE(holder->GetElement(0)->BodyActive());
    // The count of running animations is back to zero, so whatever the hint added has been taken
    // away again.
    EXPECT_EQ(Global::animationCounter(), 0);
}

// DoStep gets a trigger, a next step and a save flag. At or before GoToWeaponMenu it moves on to
// BuyFirstGun. At step 101 it changes nothing and saves nothing, although saving was asked for.
TEST_F(MenuTutorialTest, DoStepMovesOnOnlyWhileTheTriggerIsNotPast) {
    struct Case {
        const char* name;
        Step main;
        bool save;
        Step expected;
        bool saved;
    };
    const Case cases[] = {
        {"before the trigger", Step::ClaimReward, true, Step::BuyFirstGun, true},
        {"at the trigger, unsaved", Step::GoToWeaponMenu, false, Step::BuyFirstGun, false},
        {"past the trigger", static_cast<Step>(101), true, static_cast<Step>(101), false},
    };
    for (const Case& c : cases) {
        // Emptied for each row, so that has_value tells only what this row's call has saved.
        Record().tutorialState.reset();
        // Assigned directly and not through ChangeStep, so the starting point sets up no hint and
        // follows no chain.
        TutorialManager::step = c.main;
        // The result is read right after the launch with no frame run, so the routine must make
        // its step change before it first waits.
        RoutineManager::LaunchRoutine(
            MenuTutorialController::DoStep(Step::GoToWeaponMenu, Step::BuyFirstGun, c.save));
        EXPECT_EQ(TutorialManager::step, c.expected) << c.name;
        EXPECT_EQ(Record().tutorialState.has_value(), c.saved) << c.name;
    }
}

TEST_F(MenuTutorialTest, AnUnloadedControllerIsReplacedAndNoLongerListens) {
    // By id, not address: the new controller may be allocated where the old one was.
    const int unloaded = controller->GetInstanceID();
    engine::Destroy(controller->gameObject());
    // The checks on the old controller come after one frame, which gives the destruction time to
    // take effect.
    engine.RunFrame(kMenuTutorialControllerFrame);
    EXPECT_EQ(MenuTutorialController::instance.Get(), nullptr);
    // The old controller has to take itself off the event when it goes. If it stayed, the next
    // step change would call into a destroyed object.
    EXPECT_EQ(TutorialManager::StepChangedEvent.Count(), 0u);
    MenuTutorialController* fresh = MenuTutorialController::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->GetInstanceID(), unloaded);
    // Instance alone is enough for the new controller to listen. Exactly one listener also means
    // that a step change is handled once and not twice.
    EXPECT_EQ(TutorialManager::StepChangedEvent.Count(), 1u);
}

}  // namespace
}  // namespace uitest
