// The map page: the tutorial moves a mode choice makes, the mode buttons'
// status state machine, the tier and mode statuses from the record, paging
// with the sixth coming-soon page, the launch seam, the reward shown and the
// daily-hunt day counter.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/date_time.h"
#include "engine/base/wall_clock.h"
#include "engine/sdk/android_bridge.h"
#include "engine/sdk/notification_plugin.h"
#include "game/core/app_state_event_dispatcher.h"
#include "game/core/global.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/stored_date.h"
#include "game/menus/gun_lock_timer.h"
#include "game/menus/mission_mode_handler.h"
#include "game/menus/mission_page_stats.h"
#include "game/menus/mission_selection_controller.h"
#include "game/menus/page_changed_helper.h"
#include "game/mission/game_mission_data.h"
#include "game/services/notification_main.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "tests/data/prefs_test_support.h"

namespace {

using Status = MissionModeStatus;
using Move = MissionSelectionController::TutorialMove;
using Handler = MissionModeHandler;
constexpr MissionModes kMission = MissionModes::Mission;
constexpr MissionModes kBoss = MissionModes::Boss;
constexpr MissionModes kPrey = MissionModes::FreelancePrey;
constexpr MissionModes kDaily = MissionModes::DailyHunting;

// Lets the table give steps as plain numbers, which keeps the order of the choose and play steps
// visible.
TutorialStep StepOf(int value) {
    return static_cast<TutorialStep>(value);
}

// The function takes everything it needs as arguments, so no fixture is set up. The choose and
// play steps come in pairs: 120 and 130 for the main contract, 150 and 160 for prey, 205 and 206
// for the second contract, 210 and 220 for the boss, 310 and 320 for the daily hunt.
TEST(MapPageTutorial, AModeChoiceMovesTheMainTutorialBetweenChooseAndPlaySteps) {
    constexpr std::string_view kMainEvent = "tutorial.menu.step18_main_contracts_choose_tap";
    constexpr std::string_view kBossEvent = "tutorial.gameplay_gamemodes.step34_boss_play_tap";
    // In each expected move the first step is the mode's play step and the second is the step to
    // go to. 130 with 130 goes forward to play, with a 0.3 wait; 130 with 120 falls back to
    // choosing, with 0.4.
    struct Case {
        const char* name;
        MissionModes wanted, chosen;
        int step;
        bool mainDone;
        std::optional<Move> move;
    };
    // Mission stands for two contracts, and the step tells them apart: 120 and 130 belong to the
    // first, 205 and 206 to the second, and 150 or 210 gives no move. With the main tutorial done,
    // even the wanted mode falls back: boss on boss at 220 goes to 210.
    const Case cases[] = {
        {"a new player picks the main contract", kMission, kMission, 120, false,
         Move{StepOf(130), StepOf(130), 0.3f, kMainEvent}},
        {"main contract picked again on its play step", kMission, kMission, 130, false,
         Move{StepOf(130), StepOf(130), 0.3f, kMainEvent}},
        {"main contract past its play step, freelance not done", kMission, kMission, 150, false,
         std::nullopt},
        {"second contract chosen once freelance is done", kMission, kMission, 205, false,
         Move{StepOf(206), StepOf(206), 0.3f, {}}},
        {"second contract already played", kMission, kMission, 210, false, std::nullopt},
        {"another mode while the main contract is to be played", kMission, kBoss, 130, false,
         Move{StepOf(130), StepOf(120), 0.4f, kMainEvent}},
        {"another mode at the main contract's choose step", kMission, kBoss, 120, false, std::nullopt},
        {"another mode at the second contract's choose step", kMission, kBoss, 205, false, std::nullopt},
        {"another mode on the second contract's play step", kMission, kBoss, 206, false,
         Move{StepOf(206), StepOf(205), 0.4f, {}}},
        {"the boss picked at its choose step", kBoss, kBoss, 210, false,
         Move{StepOf(220), StepOf(220), 0.3f, kBossEvent}},
        {"the boss picked past its play step", kBoss, kBoss, 230, false, std::nullopt},
        {"another mode on the boss's play step", kBoss, kMission, 220, false,
         Move{StepOf(220), StepOf(210), 0.4f, kBossEvent}},
        {"another mode at the boss's choose step", kBoss, kMission, 210, false, std::nullopt},
        {"main tutorial done: the wanted mode counts as another", kBoss, kBoss, 220, true,
         Move{StepOf(220), StepOf(210), 0.4f, kBossEvent}},
        {"prey picked at its choose step", kPrey, kPrey, 150, false,
         Move{StepOf(160), StepOf(160), 0.3f, "tutorial.gameplay_gamemodes.step23_prey_hunting_choose_tap"}},
        {"the daily hunt picked at its choose step", kDaily, kDaily, 310, false,
         Move{StepOf(320), StepOf(320), 0.3f, "tutorial.gameplay_gamemodes.step39_daily_play_tap"}},
        {"no mode wanted", MissionModes::None, kBoss, 210, false, std::nullopt},
    };
    // An empty optional equals only another empty one, so a row with nullopt fails if any move is
    // returned, and the other rows compare the whole move.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            MissionSelectionController::DesiredTutModeMove(c.wanted, c.chosen, StepOf(c.step), c.mainDone),
            c.move);
    }
}

// Fills the data tables with rows whose numbers can be worked out from their ids, and swaps the
// launch for a recorder. Tests first shape the record, then call OpenPage(), because the page
// takes its selection from the record when it opens.
class MapPageTest : public prefs_testing::SavedStateTest {
protected:
    // The fresh load comes before the rest because the tables below read the record, as the gun
    // row does for its id. The tutorial is put at its end so the page behaves as for a player who
    // has finished it.
    MapPageTest() {
        PlayerInMenu();
        LoadFresh();
        TutorialManager::step = TutorialStep::TutorialFinished;
        // Five tiers of 30 missions. Id 34 gets mission (34 - 1) % 30 + 1 = 4, the fourth of tier
        // 2. The recommended damage equals the id, so the number on the panel tells which row was
        // chosen.
        for (int id = 1; id <= 150; ++id) {
            Mission row;
            row.id = id;
            row.mission = (id - 1) % 30 + 1;
            row.goldSuccess = 125;
            row.recommendedDamage = id;
            GameDataHolder::missions.Add(id, row);
        }
        // Six bosses to a tier: id 7 is the first of tier 2 and id 8 gets (8 - 1) % 6 + 1 = 2, its
        // second.
        for (int id = 1; id <= 30; ++id) {
            BossMission row;
            row.id = id;
            row.mission = (id - 1) % 6 + 1;
            GameDataHolder::bosses.Add(id, row);
        }
        GameDataHolder::enemies.Add(0, Enemy{});  // the bosses' target
        Gun gun;
        gun.id = record().equippedGunID;
        // 50 is above the 34 that tier 2's open mission recommends, so the default verdict on the
        // damage is the good one.
        gun.damage = 50;
        GameDataHolder::guns.Add(gun.id, gun);
        // Nothing is started: the id is only noted, so a test can tell a launch from a refusal.
        // The lambda holds this fixture, so it is valid only during the test, and each new fixture
        // puts in its own.
        MissionSelectionController::launch = [this](const GameMissionData& m) { launched.push_back(m.id); };
    }
    // A reference to the live record, so writes through it are what the page reads.
    static PrefsContainer& record() { return PlayerData::prefs(); }
    // Tier 1 done, tier 2 at mission 4 with its second boss next.
    static void OnTierTwo() {
        record().latestTier = 2;
        // One slot per tier, counted within the tier. 31 is past tier 1's 30 missions, so that
        // tier is complete; 4 in the second slot means level 30 + 4 = 34. Zero marks the tiers not
        // yet reached.
        record().latestMissionsUnlocked = {31, 4, 0, 0, 0};
        // Boss ids run on across tiers: tier 1 has 1 to 6, so 8 is the second boss of tier 2.
        record().latestBossUnlockedID = 8;
        PlayerData::latestPlayedTier = 2;
        PlayerData::activeMode = kMission;
    }
    // Init comes first, then the activation, the order in which the page is brought up here.
    // Changes to the record belong before this call.
    static void OpenPage() {
        MissionSelectionController::Init();
        MissionSelectionController::OnPageActivated();
    }
    std::vector<int> launched;
};

TEST_F(MapPageTest, TheTierOpensOnItsMissionAndBossFromTheRecordAndPagesUpToTheComingSoonPage) {
    OnTierTwo();
    int tier6 = 0, notier6 = 0;
    // Added before the page opens, so whatever opening fires is counted as well; the later check
    // therefore compares with a count taken just before the step.
    MissionSelectionController::tier6.Add("count", [&] { ++tier6; });
    MissionSelectionController::notier6.Add("count", [&] { ++notier6; });
    OpenPage();
    EXPECT_EQ(MissionSelectionController::selectedMap, 2);
    EXPECT_EQ(MissionSelectionController::selectedLevelID, 34);
    EXPECT_EQ(MissionSelectionController::selectedBossID, 8);
    ASSERT_TRUE(MissionSelectionController::selectedMission);
    EXPECT_EQ(MissionSelectionController::selectedMission->id, 34);
    EXPECT_EQ(PlayerData::selectedMissionGameData, MissionSelectionController::selectedMission);
    EXPECT_EQ(MissionSelectionController::Button(kBoss).missionStatus(), Status::Available);

    // Tiers 3 to 5 are not unlocked, yet paging goes through them: a locked tier can be looked at,
    // and only the end of the row refuses.
    for (int tier = 3; tier <= 6; ++tier) EXPECT_TRUE(MissionSelectionController::NextMap());
    EXPECT_FALSE(MissionSelectionController::NextMap()) << "beyond the coming-soon page";
    EXPECT_EQ(MissionSelectionController::selectedMap, 6);
    // Still one after the refused press, so a refusal does not announce the page again.
    EXPECT_EQ(tier6, 1);
    // The flag also stands for a page with nothing to play, and it goes together with the grey
    // play button and the refusal of PlayLevel().
    EXPECT_TRUE(MissionSelectionController::missionCompleted);
    EXPECT_FALSE(MissionSelectionController::playButtonEnabled);
    EXPECT_TRUE(MissionSelectionController::plugTier6Shown);
    EXPECT_EQ(MissionPageStats::panel.rewardText, "");
    EXPECT_FALSE(MissionSelectionController::PlayLevel());

    const int before = notier6;
    EXPECT_TRUE(MissionSelectionController::PreviousMap());
    EXPECT_EQ(notier6, before + 1);
    EXPECT_FALSE(MissionSelectionController::plugTier6Shown);
    EXPECT_EQ(MissionSelectionController::Button(kMission).missionStatus(), Status::Locked) << "tier 5";
    // The condition does the work: each call steps back one tier, and the loop ends because the
    // call at tier 1 returns false.
    while (MissionSelectionController::PreviousMap()) {
    }
    EXPECT_EQ(MissionSelectionController::selectedMap, 1);
    EXPECT_EQ(MissionSelectionController::Button(kMission).missionStatus(), Status::Completed);
    EXPECT_TRUE(MissionSelectionController::missionCompleted) << "a completed tier has nothing to play";
    EXPECT_FALSE(MissionSelectionController::PlayLevel());
    EXPECT_TRUE(launched.empty());
}

// The new-map hint counts the player's page changes until its arrow is
// tapped; the tap ends the count.
TEST_F(MapPageTest, TheNewMapHintsArrowTapStopsItsPageChangeCounter) {
    OnTierTwo();
    OpenPage();
    // The page opens on tier 2, so it steps back to 1 first; the tap below is then the move from 1
    // to 2 that the hint asks for.
    MissionSelectionController::PreviousMap();
    // The callback is empty because only the registration matters: the tap must remove the entry
    // with this very name.
    PageChangedHelper::Register("actionsCounterSinceTriggered", [] {});
    MissionSelectionController::newTierHintShown = true;
    ASSERT_TRUE(MissionSelectionController::NextMap());
    EXPECT_TRUE(TutorialManager::IsEventCompleted(TutorialEvent::CompletedNewMapTut));
    EXPECT_FALSE(PageChangedHelper::IsRegistered("actionsCounterSinceTriggered"));
}

TEST_F(MapPageTest, AStoredTierAboveTheSixthShowsTheComingSoonPageAndPagesBackToTheLastTier) {
    OnTierTwo();
    OpenPage();
    // 40 is cut down to 11, still a coming-soon page. One step back goes straight to tier 5, not
    // to 10, so no press is spent on numbers that show the same page.
    MissionSelectionController::SetSelectedMap(40);
    EXPECT_EQ(MissionSelectionController::selectedMap, 11);
    EXPECT_TRUE(MissionSelectionController::IsComingSoon(MissionSelectionController::selectedMap));
    EXPECT_FALSE(MissionSelectionController::NextMap());
    EXPECT_TRUE(MissionSelectionController::PreviousMap());
    EXPECT_EQ(MissionSelectionController::selectedMap, 5);
}

// There is no name for 9, so it falls back to the text of tier 6. The two lookups are compared by
// their text, which lets them be different objects.
TEST_F(MapPageTest, TheComingSoonNameStandsForTheSixthTierAndForAMissingName) {
    EXPECT_EQ(MissionSelectionController::MapName(1), "Harbor");
    const std::string comingSoon = MissionSelectionController::MapName(6);
    EXPECT_EQ(comingSoon, "Coming soon");
    EXPECT_EQ(MissionSelectionController::MapName(9), comingSoon);
    ASSERT_TRUE(MissionSelectionController::MapNameData(6));
    EXPECT_EQ(MissionSelectionController::MapNameData(9)->text,
              MissionSelectionController::MapNameData(6)->text);
}

TEST_F(MapPageTest, TheFirstPressSelectsAnAvailableModeTheSecondLaunchesIt) {
    OnTierTwo();
    Global::SetActivePage(Global::MenuPages::Map);
    OpenPage();
    MissionModeHandler& boss = MissionSelectionController::Button(kBoss);
    MissionSelectionController::StopIconShining();
    // On a button not yet selected, a press only selects: it sets the active mode and plays one
    // click animation. The next press finds the button selected and launches boss 8, the record's
    // next one.
    boss.Pressed();
    EXPECT_TRUE(boss.selected);
    EXPECT_EQ(PlayerData::activeMode, kBoss);
    EXPECT_EQ(boss.clickAnimations, 1);
    EXPECT_TRUE(launched.empty());
    boss.Pressed();
    EXPECT_EQ(launched, std::vector<int>{8});

    // A locked mode deselects every button and greys the play button.
    MissionModeHandler& prey = MissionSelectionController::Button(kPrey);
    // The boss is still selected at this point, so the press on the locked prey button has a
    // selection to clear, and the check on the boss shows that it did.
    prey.SetMissionStatus(Status::Locked);
    prey.Pressed();
    EXPECT_FALSE(boss.selected);
    EXPECT_FALSE(prey.selected);
    EXPECT_FALSE(MissionSelectionController::playButtonEnabled);
}

TEST_F(MapPageTest, AFreelanceTierWithoutARollableRowShowsItsModeUnavailable) {
    OnTierTwo();
    OpenPage();
    // With no row to roll there is no mission to show: the reward id becomes -1 and the mode
    // counts as completed, which is what makes PlayLevel() refuse.
    MissionSelectionController::ChangeMode(kPrey);  // tier 2 has no prey rows at all
    EXPECT_TRUE(MissionSelectionController::missionCompleted);
    EXPECT_EQ(MissionPageStats::panel.rewardID, -1);
    EXPECT_FALSE(MissionSelectionController::PlayLevel());
    EXPECT_TRUE(launched.empty());
}

TEST_F(MapPageTest, TheMissionAndBossStatusesFollowTheTiersBounds) {
    struct Case {
        const char* name;
        int levelID, bossID, tier;
        Status mission, boss;
    };
    // Tier t holds levels 30(t - 1) + 1 to 30t and bosses 6(t - 1) + 1 to 6t, so tier 2 has 31 to
    // 60 and 7 to 12. Level 31 alone does not open tier 2: with boss 6 still ahead it stays
    // locked, and boss 7 opens both modes. A number past the tier's end, such as level 31 or boss
    // 7 seen from tier 1, means completed.
    const Case cases[] = {
        {"tier 1 at its start", 1, 1, 1, Status::Available, Status::Available},
        {"tier 2 before its first boss", 31, 6, 2, Status::Locked, Status::Locked},
        {"tier 2 at its first boss", 31, 7, 2, Status::Available, Status::Available},
        {"tier 1 after its last mission and boss", 31, 7, 1, Status::Completed, Status::Completed},
        {"tier 1 last mission, last boss open", 30, 6, 1, Status::Available, Status::Available},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MissionSelectionController::MissionStatus(c.levelID, c.bossID, c.tier, false), c.mission);
        EXPECT_EQ(MissionSelectionController::BossStatus(c.bossID, c.tier, false), c.boss);
        // The tutorial flag outranks the record: the same numbers that gave Available, Locked or
        // Completed now all give TutorialLocked.
        EXPECT_EQ(MissionSelectionController::BossStatus(c.bossID, c.tier, true), Status::TutorialLocked);
    }
}

TEST_F(MapPageTest, TheShownGoldTakesTheExtraCashFactorInSinglePrecisionWithHalvesToEven) {
    struct Case {
        int gold;
        float factor;
        int shown;
    };
    // 123 at 1.5 is 184.5 and goes to the even 184, where rounding halves up would give 185. 125
    // at 1.5 is 187.5 and gives 188 under either rule, so the 123 row is the one that tells them
    // apart.
    const Case cases[] = {
        {125, 1.5f, 188}, {123, 1.5f, 184}, {125, 1.0f, 125}, {101, 1.1f, 111}, {0, 1.5f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gold) + " at " + std::to_string(c.factor));
        EXPECT_EQ(MissionPageStats::ShownGold(c.gold, c.factor), c.shown);
    }
    OnTierTwo();
    OpenPage();
    EXPECT_EQ(MissionPageStats::panel.rewardText, "125");
    EXPECT_EQ(MissionPageStats::panel.rewardID, 3);
    // Level 34 recommends its own id, and the equipped gun's 50 meets it.
    EXPECT_EQ(MissionPageStats::panel.recommendedDamage, 34);
    EXPECT_EQ(MissionPageStats::panel.damageColor, MissionPanel::DamageColor::Recommended);
    // The row is replaced by one with the same id, so the equipped gun stays the same and only its
    // damage falls to 10, below 34.
    GameDataHolder::guns.Clear();
    Gun weak;
    weak.id = record().equippedGunID;
    weak.damage = 10;
    GameDataHolder::guns.Add(weak.id, weak);
    // Choosing the mode already shown makes the panel work out its verdict again with the new gun
    // table.
    MissionSelectionController::ChangeMode(kMission);
    EXPECT_EQ(MissionPageStats::panel.damageColor, MissionPanel::DamageColor::Warning);
}

TEST_F(MapPageTest, AnImportThatMakesTheEquippedGunStrongEnoughTurnsTheVerdict) {
    OnTierTwo();
    GameDataHolder::guns.Clear();
    Gun weak;
    weak.id = record().equippedGunID;
    weak.damage = 10;
    Gun imported = weak;
    // A second row under the next id: equipping it stands for the raised level, since its 100 is
    // above the 34 recommended and the old gun's 10 is not.
    imported.id = weak.id + 1;
    imported.damage = 100;
    GameDataHolder::guns.Add(weak.id, weak);
    GameDataHolder::guns.Add(imported.id, imported);
    OpenPage();
    ASSERT_EQ(MissionPageStats::panel.recommendedDamage, 34);
    ASSERT_EQ(MissionPageStats::panel.damageColor, MissionPanel::DamageColor::Warning);
    // The import's completion raises the level of the equipped gun, then tells its listeners.
    record().equippedGunID = imported.id;
    // The record must change before the event, because the listener judges the gun that is
    // equipped when it is called.
    GunLockTimer::onComplete.Fire();
    EXPECT_EQ(MissionPageStats::panel.damageColor, MissionPanel::DamageColor::Recommended);
    // Strong enough, the panel listens no more: a later completion leaves it.
    record().equippedGunID = weak.id;
    // 10 against 34 would turn the verdict back to Warning if the panel were still listening, so
    // the unchanged colour shows that it stopped.
    GunLockTimer::onComplete.Fire();
    EXPECT_EQ(MissionPageStats::panel.damageColor, MissionPanel::DamageColor::Recommended);
}

TEST_F(MapPageTest, TheDayCounterCountsEachDayWithADailyHuntOnceOnALaterDay) {
    // A virtual clock makes the change of day exact and independent of when the test runs.
    engine::WallClock::SetVirtual(engine::DateTime(2026, 3, 10, 9, 0, 0));
    EXPECT_EQ(MissionPageStats::getDailyHuntingDay(), 0);
    MissionPageStats::playDailyHunting();
    MissionPageStats::playDailyHunting();
    EXPECT_EQ(MissionPageStats::getDailyHuntingDay(), 0) << "the same day";
    // 9:00 plus 20 hours is 5:00 on the 11th: less than a full day has passed but the date is
    // later, so it is the date that counts, not the hours.
    engine::WallClock::Advance(20 * 3600.0);
    EXPECT_EQ(MissionPageStats::getDailyHuntingDay(), 1);
    EXPECT_EQ(MissionPageStats::getDailyHuntingDay(), 1) << "counted once";
    // Counting clears this flag, which is why a second read on the same day does not add another
    // one.
    EXPECT_EQ(engine::Prefs::GetInt(MissionPageStats::kUpKey), 0);

    // A date that does not read counts as today: nothing is counted.
    engine::Prefs::SetString(MissionPageStats::kDateKey, "not a date");
    // The flag is raised again by hand, so only the unreadable date stands between this read and a
    // count of 2.
    engine::Prefs::SetInt(MissionPageStats::kUpKey, 1);
    EXPECT_EQ(MissionPageStats::getDailyHuntingDay(), 1);
    // The clock is shared by the whole test program, so the system time has to be put back.
    engine::WallClock::UseSystem();

    // Days 0 to 7 show as they are. From 8 on the row follows day % 7 + 1: 8 shows 2, 13 shows 7,
    // 14 shows 1 and 15 shows 2.
    const int shown[] = {0, 1, 2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6, 7, 1, 2};
    for (int day = 0; day < 16; ++day) EXPECT_EQ(MissionPageStats::PrintDay(day), shown[day]) << day;
}

TEST_F(MapPageTest, ATimeLockedDailyHuntPlansItsReminderAtPauseAndQuit) {
    // The platform is chosen before the notifications are loaded, so that they come up as on
    // Android.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::AndroidBridge::ResetForTesting();
    engine::WallClock::SetVirtual(engine::DateTime(2026, 5, 12, 10, 0, 0));
    NotificationMain::Load();
    engine.RunFrame();
    // An assertion and not an expectation, because the lambda below goes through the instance.
    ASSERT_TRUE(NotificationMain::Instance.Get());
    MissionSelectionController::SetupNotif();
    // Clears the plan, fires the pause event and looks for the daily hunt's id. Without the
    // clearing, the reminder planned by the first row would be found again in the rows that expect
    // none.
    const auto planned = [] {
        NotificationMain::Instance->ClearAll();
        AppStateEventDispatcher::WillPause.Fire();
        for (const engine::ScheduledNotification& n : engine::NotificationPlugin::Scheduled())
            if (n.id == MissionSelectionController::kDailyHuntNotificationID) return true;
        return false;
    };
    struct Case {
        const char* name;
        int locked, reason;
        std::optional<std::string> date;
        bool planned;
    };
    // The clock stands at 10:00 and the readable dates say 15:00 the same day, so the unlock lies
    // ahead. Each row after the first spoils one condition: the reason, the lock or the date.
    const Case cases[] = {
        {"locked until a date", 1, 1, StoredDate::ToText(engine::DateTime(2026, 5, 12, 15, 0, 0)), true},
        {"locked for another reason", 1, 2, StoredDate::ToText(engine::DateTime(2026, 5, 12, 15, 0, 0)),
         false},
        {"not locked", 0, 1, StoredDate::ToText(engine::DateTime(2026, 5, 12, 15, 0, 0)), false},
        {"no date", 1, 1, std::nullopt, false},
        {"a date that does not read", 1, 1, std::string("soon"), false},
    };
    // SetupNotif() ran once, before the loop; the rows change only the record, so the reminder is
    // decided from the record as it is at the pause.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record().dailyHuntLocked = c.locked;
        record().dailyHuntLockReason = c.reason;
        record().dailyHuntUnlockDate = c.date;
        EXPECT_EQ(planned(), c.planned);
    }
    // Platform, bridge and clock are all shared by the test program and would carry over into the
    // tests that follow.
    engine::Application::ResetForTesting();
    engine::AndroidBridge::ResetForTesting();
    engine::WallClock::UseSystem();
}

// Each row: the button's mode, the statuses set in order, and the look after the last.
TEST(MissionModeHandlerTest, EachStatusSetRefreshesTheButtonsLook) {
    // The fade is the one started by the last set alone, and an empty text means that it started
    // none.
    struct Case {
        const char* name;
        MissionModes mode;
        bool iconShownBefore;
        std::vector<Status> sets;
        Status status;
        Handler::Background background;
        Handler::Icon icon;
        bool iconEnabled;
        std::string_view fade;
        bool buttonOn;
    };
    using B = Handler::Background;
    using I = Handler::Icon;
    // Only a completed Mission gets a mark of its own; a completed freelance mode keeps the normal
    // look. When a lock goes away, its picture stays as the icon with iconEnabled off, since the
    // fade-out still has to show it. The button is on just in the rows that end in Available.
    const Case cases[] = {
        {"mission completed shows its mark",
         kMission,
         false,
         {Status::Completed},
         Status::Completed,
         B::Completed,
         I::Completed,
         true,
         "",
         false},
        {"freelance completed only fades its icon in",
         kPrey,
         false,
         {Status::Completed},
         Status::Completed,
         B::Normal,
         I::None,
         true,
         Handler::kFadeIn,
         false},
        {"locked then available fades the lock out",
         kMission,
         false,
         {Status::Locked, Status::Available},
         Status::Available,
         B::Normal,
         I::Lock,
         false,
         Handler::kFadeOut,
         true},
        {"a shown icon on a tutorial lock fades out",
         kBoss,
         true,
         {Status::TutorialLocked},
         Status::TutorialLocked,
         B::TutorialLocked,
         I::None,
         false,
         Handler::kFadeOut,
         false},
        {"daily locked shows the page's daily lock",
         kDaily,
         false,
         {Status::Locked},
         Status::Locked,
         B::Normal,
         I::DailyLock,
         true,
         "",
         false},
        {"daily time lock sets the lock quietly, then fades it in",
         kDaily,
         false,
         {Status::TimeLocked},
         Status::TimeLocked,
         B::Normal,
         I::Lock,
         true,
         Handler::kFadeIn,
         false},
        {"daily time lock set twice is forced off, its icon already in",
         kDaily,
         false,
         {Status::TimeLocked, Status::TimeLocked},
         Status::TimeLocked,
         B::Normal,
         I::Lock,
         true,
         "",
         false},
        // The first Available after creation refreshes; a repeat does not, so the shown icon stays.
        {"daily available twice refreshes once",
         kDaily,
         true,
         {Status::Available, Status::Available},
         Status::Available,
         B::Normal,
         I::None,
         true,
         "",
         true},
        {"mission available twice refreshes twice",
         kMission,
         true,
         {Status::Available, Status::Available},
         Status::Available,
         B::Normal,
         I::None,
         false,
         Handler::kFadeOut,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new button for each row, because the rules depend on the state before: the first
        // Available on a daily button refreshes even though nothing seems to change.
        Handler button(c.mode);
        button.iconEnabled = c.iconShownBefore;
        for (std::size_t i = 0; i < c.sets.size(); ++i) {
            // This makes a second refresh visible. For the repeated Available, a mission button
            // refreshes again and turns the icon off, while a daily button skips the refresh and
            // leaves it on.
            if (i == 1 && c.iconShownBefore) button.iconEnabled = true;  // shown again between the sets
            // Without the reset, the daily button's first refresh would leave its fade-out here
            // and look like the work of the second set.
            if (i == 1) button.lastFade = {};
            button.SetMissionStatus(c.sets[i]);
        }
        EXPECT_EQ(button.missionStatus(), c.status);
        EXPECT_EQ(button.background, c.background);
        EXPECT_EQ(button.icon, c.icon);
        EXPECT_EQ(button.iconEnabled, c.iconEnabled);
        EXPECT_EQ(button.lastFade, c.fade);
        EXPECT_EQ(button.buttonOn, c.buttonOn);
    }
}

TEST(MissionModeHandlerTest, ALockWhileTheIconAnimatorIsDownRetriesItsFadeOnceItIsUp) {
    Handler button(MissionModes::FreelanceHunter);
    // The fade cannot play while the animator is down, so the lock only leaves a retry pending.
    button.animatorReady = false;
    button.SetMissionStatus(Status::Locked);
    EXPECT_TRUE(button.retryPending);
    EXPECT_EQ(button.lastFade, "");
    button.animatorReady = true;
    // Setting animatorReady starts nothing by itself; this call does the retry. Whatever its name
    // says, the fade it plays here is the lock's fade-in.
    button.TryFadeOutAgain();
    EXPECT_FALSE(button.retryPending);
    EXPECT_EQ(button.lastFade, Handler::kFadeIn);
    EXPECT_FALSE(button.buttonOn);
}

TEST(MissionModeHandlerTest, TheGlowFadesInThenSwingsBetweenItsBoundsAndFadesOutWhenDeselected) {
    Handler button(kMission);
    button.selected = true;
    button.fadingIn = true;
    // Both start outside the range of the glow, so the first sample taken replaces them.
    float low = 2, high = 0;
    // At 0.02 a frame, the way from 0.6 to 1.0 takes about 20 frames, so 2000 frames hold many
    // full swings and a drift of the bounds would show.
    for (int frame = 0; frame < 2000; ++frame) {
        button.PulseStep(0.1f);
        // The first 21 frames belong to the fade-in from zero; sampled, they would pull the low
        // far below 0.6.
        if (frame > 20) {
            low = std::min(low, button.glowAlpha);
            high = std::max(high, button.glowAlpha);
        }
    }
    // Each bound is passed by one frame's step (0.02) and turned at the next.
    EXPECT_NEAR(low, 0.6f, 0.05f);
    EXPECT_NEAR(high, 1.0f, 0.05f);
    button.StopShine();
    // The comparison below is exact, so within these ten frames the fade-out has to land on zero
    // itself, neither just above it nor past it.
    for (int frame = 0; frame < 10; ++frame) button.PulseStep(0.1f);
    EXPECT_EQ(button.glowAlpha, 0.0f);
}

}  // namespace
