// The daily hunt's lock on the shipped menu scene: the map page's daily-hunt
// helper and countdown are placed and reached by the page's refresh, so a
// hunt won today stays time-locked with its countdown shown, midnight lifts
// the lock, and a hunt left unplayed for a whole day is replaced. The menu's
// pages stay active and slide, so the page's set-up, which gives the daily
// hunt's button its status, runs when the menu opens the Map page.

#include <gtest/gtest.h>

#include "engine/base/date_time.h"
#include "engine/base/wall_clock.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "game/data/stored_date.h"
#include "game/menus/mission_mode_handler.h"
#include "game/menus/mission_page_stats.h"
#include "game/menus/mission_selection_controller.h"
#include "game/mission/daily_hunt_timer.h"
#include "game/mission/daily_hunt_timer_updater.h"
#include "tests/menus/menu_scene_support.h"

namespace {

class DailyHuntScene : public menutest::MenuScene {
protected:
    DailyHuntScene() { engine::WallClock::SetVirtual(engine::DateTime(2026, 3, 10, 15, 0, 0)); }
    ~DailyHuntScene() override { engine::WallClock::UseSystem(); }

    // As the results page leaves a won daily hunt, past the fixed first hunts:
    // the next hunt chosen today, the mode locked until the next midnight.
    static void WonADailyHuntToday() {
        PrefsContainer& record = PlayerData::prefs();
        record.latestMissionUnlockedID = 20;
        record.dailyHuntForceState = 3;
        PlayerData::SetCurrentDailyHuntingMission(3);
        record.dailyHuntLocked = 1;
        record.dailyHuntLockReason = 2;
        record.dailyHuntUnlockDate = StoredDate::ToText(engine::DateTime(2026, 3, 11, 0, 0, 0));
        record.newHuntWaiting = 0;
    }

    void OpenMapPage() {
        MainMenuController::pages.initMissionSelection = &MissionSelectionController::Init;
        Enter();
        menu->OpenMapPage();
        MissionSelectionController::OnPageActivated();
        Settle();
    }

    [[nodiscard]] static MissionModeStatus DailyStatus() {
        return MissionSelectionController::Button(MissionModes::DailyHunting).missionStatus();
    }
    [[nodiscard]] static std::string Countdown() {
        const DailyHuntTimerUpdater* updater = DailyHuntTimerUpdater::Instance.Get();
        return updater != nullptr && updater->timer ? updater->timer->text : "";
    }
};

TEST_F(DailyHuntScene, AHuntWonTodayStaysLockedWithItsCountdownAndTheNextDayRollsANewHunt) {
    StartedUp();
    WonADailyHuntToday();
    const std::optional<std::string> chosen = PlayerData::prefs().lastDailyHuntDate;
    OpenMapPage();
    ASSERT_TRUE(MissionPageStats::dailyHuntingMissionHelper) << "the page reaches the scene's helper";
    EXPECT_EQ(DailyStatus(), MissionModeStatus::TimeLocked);
    EXPECT_FALSE(Countdown().empty()) << "the countdown to midnight shows";
    MissionPageStats::UpdateMissionInfo(1, 1, 1);
    EXPECT_EQ(DailyStatus(), MissionModeStatus::TimeLocked) << "a refresh keeps the lock";
    EXPECT_EQ(PlayerData::prefs().lastDailyHuntDate, chosen) << "no new hunt the same day";
    EXPECT_EQ(PlayerData::prefs().newHuntWaiting, 0);

    // The lock ends at midnight; the hunt chosen at the win is the one to play.
    engine::WallClock::Advance(10 * 3600.0);
    MissionSelectionController::OnPageActivated();
    Settle();
    EXPECT_EQ(DailyStatus(), MissionModeStatus::Available);
    EXPECT_EQ(PlayerData::prefs().dailyHuntLocked, 0);
    EXPECT_TRUE(Countdown().empty());
    EXPECT_EQ(PlayerData::GetCurrentDailyHuntingMission(), 3);

    // A whole day after it was chosen, unplayed, it is replaced.
    engine::WallClock::Advance(15 * 3600.0);
    MissionSelectionController::OnPageActivated();
    Settle();
    EXPECT_EQ(DailyStatus(), MissionModeStatus::Available);
    EXPECT_EQ(PlayerData::prefs().lastDailyHuntDate, StoredDate::NowText()) << "a new hunt is rolled";
    EXPECT_EQ(PlayerData::prefs().newHuntWaiting, 1);
    const int hunt = PlayerData::GetCurrentDailyHuntingMission();
    EXPECT_TRUE(hunt >= 1 && hunt <= 7) << "one of tier 1's hunts: " << hunt;
}

// The countdown sits on the lock it counts down, with the countdown's
// statics, and its text draws over the lock's two pictures at its depth.
TEST_F(DailyHuntScene, TheCountdownRunsOnTheLockAndDrawsOverItsPictures) {
    StartedUp();
    WonADailyHuntToday();
    OpenMapPage();
    const DailyHuntTimerUpdater* updater = DailyHuntTimerUpdater::Instance.Get();
    ASSERT_NE(updater, nullptr);
    EXPECT_NE(updater->GetComponent<DailyHuntTimer>(), nullptr);
    EXPECT_TRUE(DailyHuntTimer::runningCountdown && !DailyHuntTimer::runningCountdown.IsDone())
        << "counting down to midnight";
    ASSERT_TRUE(updater->timer && updater->lockBG && updater->lockSprite);
    const auto* countdown = updater->timer->GetComponent<engine::Renderer>();
    ASSERT_NE(countdown, nullptr);
    for (const engine::Renderer* picture : {updater->lockBG.Get(), updater->lockSprite.Get()}) {
        SCOPED_TRACE(picture->gameObject().name());
        EXPECT_EQ(countdown->sortingLayerID, picture->sortingLayerID);
        EXPECT_GT(countdown->sortingOrder, picture->sortingOrder);
    }
}

// Every way into the Map page sets the page up on a fresh menu scene (the
// scene is built anew after each mission), with no call but the menu's own:
// without it the daily hunt's button keeps no status and ignores its taps.
TEST_F(DailyHuntScene, EachWayTheMenuOpensTheMapPageSetsThePageUp) {
    StartedUp();
    MainMenuController::pages.initMissionSelection = &MissionSelectionController::Init;
    struct Case {
        const char* name;
        Global::MenuPages entered;
        bool throughGunPage;
    };
    const Case cases[] = {{"from the main page", Global::MenuPages::Main, false},
                          {"from the gun page", Global::MenuPages::Main, true},
                          {"after the results", Global::MenuPages::PostGame, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enter(c.entered);
        if (c.throughGunPage) {
            menu->OpenGunPage();
            Settle();
        }
        // The results' menu opens the Map page itself.
        if (Global::ActivePage() != Global::MenuPages::Map) {
            ASSERT_EQ(DailyStatus(), MissionModeStatus::NotInitialized) << "a new scene's buttons";
            menu->OpenMapPage();
            Settle();
        }
        ASSERT_EQ(Global::ActivePage(), Global::MenuPages::Map);
        EXPECT_EQ(DailyStatus(), MissionModeStatus::Available);

        // Away and back: the page is set up again.
        MissionSelectionController::Button(MissionModes::DailyHunting)
            .SetMissionStatus(MissionModeStatus::Locked);
        menu->OpenGunPage();
        Settle();
        menu->OpenMapPage();
        Settle();
        EXPECT_EQ(DailyStatus(), MissionModeStatus::Available);
    }
}

}  // namespace
