// The Map page's arrows and play button on the shipped menu scene, pressed by
// a finger: the arrows page the tiers up to the coming-soon page and back,
// grey at the ends and are usable again once they leave them; the play
// button launches the selected mode's mission and refuses on the coming-soon
// page; the new-tier hint shines the next arrow until it is tapped. The gun
// page's arrows page the guns.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/constants.h"
#include "game/data/player_data.h"
#include "game/menus/gun_selection_controller.h"
#include "game/menus/mission_selection_controller.h"
#include "game/mission/game_mission_data.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/widgets/button.h"
#include "game/ui/widgets/pagination_button.h"
#include "game/ui/widgets/pulse.h"
#include "tests/menus/menu_scene_support.h"

namespace {

class MapPageScene : public menutest::MenuScene {
protected:
    MapPageScene() {
        StartedUp();
        Global::firstTime = false;
        MainMenuController::pages.initMissionSelection = &MissionSelectionController::Init;
        MissionSelectionController::launch = [this](const GameMissionData& m) { launched.push_back(m.id); };
    }
    // Tier 2 opened by the sixth boss, tier 1 played last.
    static void TierTwoUnlocked() {
        PrefsContainer& record = PlayerData::prefs();
        record.latestBossUnlockedID = 7;
        record.latestTier = 2;
        PlayerData::latestPlayedTier = 1;
        PlayerData::activeMode = MissionModes::Mission;
    }
    // As a player goes: the gun page, then its bar's way to the Map page.
    void OpenMapPage() {
        Enter();
        menu->OpenGunPage();
        Settle();
        menu->OpenMapPage();
        Settle();
        ASSERT_EQ(Global::ActivePage(), Global::MenuPages::Map);
    }
    // A tap, then frames until the press, the cross-fade and an arrow's
    // un-grey fade are over, and past the arrows' spacing of presses.
    void Press(const std::string& name) {
        Tap(name);
        Settle();
        engine.RunFrames(kFramesPastSpacing);
    }
    static constexpr int kFramesPastSpacing = 45;  // 0.75 s at 60 frames a second
    static PaginationButton& Arrow(bool next) {
        return *(next ? MissionSelectionController::nextBtn : MissionSelectionController::prevBtn);
    }
    std::vector<int> launched;
};

TEST_F(MapPageScene, TheArrowsPageTheTiersToTheComingSoonPageAndBackGreyingAtTheEnds) {
    TierTwoUnlocked();
    OpenMapPage();
    ASSERT_TRUE(MissionSelectionController::prevBtn && MissionSelectionController::nextBtn);
    EXPECT_EQ(MissionSelectionController::selectedMap, 1) << "the smaller of the latest and the played tier";
    EXPECT_TRUE(Arrow(false).isGray());
    EXPECT_FALSE(Arrow(true).isGray());

    Press("MapPrevBtn");
    EXPECT_EQ(MissionSelectionController::selectedMap, 1) << "a grey arrow refuses";
    Press("MapNextBtn");
    EXPECT_EQ(MissionSelectionController::selectedMap, 2);
    EXPECT_FALSE(Arrow(false).isGray()) << "usable again once its fade ended";
    EXPECT_EQ(MissionSelectionController::Button(MissionModes::Mission).missionStatus(),
              MissionModeStatus::Available);
    for (int tier = 3; tier <= 6; ++tier) {
        Press("MapNextBtn");
        EXPECT_EQ(MissionSelectionController::selectedMap, tier);
    }
    EXPECT_TRUE(Arrow(true).isGray());
    EXPECT_TRUE(MissionSelectionController::plugTier6Shown);
    Press("MapNextBtn");
    EXPECT_EQ(MissionSelectionController::selectedMap, 6) << "nothing beyond the coming-soon page";

    for (int tier = 5; tier >= 1; --tier) {
        Press("MapPrevBtn");
        EXPECT_EQ(MissionSelectionController::selectedMap, tier);
    }
    EXPECT_TRUE(Arrow(false).isGray());
    EXPECT_FALSE(Arrow(true).isGray());
    EXPECT_EQ(Global::animationCounter(), 0) << "every paging step gave its counts back";
}

TEST_F(MapPageScene, ThePlayButtonLaunchesTheSelectedModeAndRefusesOnTheComingSoonPage) {
    TierTwoUnlocked();
    OpenMapPage();
    const BasicButton& play = *MissionSelectionController::playBtn->script;
    EXPECT_TRUE(play.btnEnabled);
    Press("MapPlayBtn");
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], MissionSelectionController::selectedLevelID);

    for (int tier = 2; tier <= 6; ++tier) Press("MapNextBtn");
    ASSERT_EQ(MissionSelectionController::selectedMap, 6);
    EXPECT_FALSE(play.btnEnabled) << "greyed on the coming-soon page";
    Press("MapPlayBtn");
    EXPECT_EQ(launched.size(), 1u);
}

TEST_F(MapPageScene, TheNewTierHintShinesTheNextArrowUntilItIsTapped) {
    TierTwoUnlocked();
    TutorialManager::step = TutorialStep::CompletedDailyHunt;  // main done, the tutorial not finished
    TutorialManager::completedEvents = {TutorialEvent::UnlockedNewMap};
    OpenMapPage();
    EXPECT_TRUE(MissionSelectionController::newTierHintShown);
    ASSERT_TRUE(Arrow(true).pulse);
    EXPECT_TRUE(Arrow(true).pulse->enabled());

    Press("MapNextBtn");
    EXPECT_EQ(MissionSelectionController::selectedMap, 2);
    EXPECT_TRUE(TutorialManager::IsEventCompleted(TutorialEvent::CompletedNewMapTut));
    EXPECT_FALSE(Arrow(true).pulse->enabled());

    // Back and forth again: the hint stays done.
    Press("MapPrevBtn");
    menu->OpenGunPage();
    Settle();
    menu->OpenMapPage();
    Settle();
    EXPECT_FALSE(MissionSelectionController::newTierHintShown);
}

TEST_F(MapPageScene, TheGunPagesArrowsPageTheGuns) {
    Enter();
    GunSelectionController& page = *GunSelectionController::instance;
    ASSERT_TRUE(page.previousButton && page.nextButton);
    menu->OpenGunPage();
    Settle();
    ASSERT_EQ(Global::ActivePage(), Global::MenuPages::Gun);
    // What the menu's start does with the page the scene built.
    page.Init();
    page.gameObject().SetActive(true);
    const int first = page.selectedGunGroup;
    ASSERT_LT(first, Constants::gunCount - 1) << "a gun after the one shown";
    engine.RunFrames(kFramesPastSpacing);  // the game's first 0.6 s take no arrow press
    Press("GunNextBtn");
    EXPECT_EQ(page.selectedGunGroup, first + 1);
    Press("GunPrevBtn");
    EXPECT_EQ(page.selectedGunGroup, first);
}

}  // namespace
