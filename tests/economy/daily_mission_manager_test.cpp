// The two daily missions over a small table of our own: the tutorial pair, the
// weighted draw that never offers a mission in either holder, new missions on
// a new calendar day only, the goal drawn from its range and raised by the
// progress tier, progress by mission id and the play-time mission's minutes.

#include "game/economy/daily_mission_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/stored_date.h"
#include "game/economy/playtime_timer.h"
#include "game/mission/mission_progress_controller.h"
#include "tests/data/energy_test_support.h"

namespace {

using engine::DateTime;

DailyMissionData Row(int id, int probability, bool isRandom, bool inTutorial, int min = 5, int max = 5) {
    DailyMissionData row;
    row.id = id;
    row.probability = probability;
    row.isRandom = isRandom;
    row.inTutorial = inTutorial;
    row.missionTargetQuantityMin = min;
    row.missionTargetQuantityMax = max;
    row.rewardQuantity = 10;
    return row;
}

class DailyMissionManagerTest : public energy_testing::EnergyTest {
protected:
    DailyMissionManagerTest()
        : shippedMissions(GameDataHolder::dailyMissions), shippedMods(GameDataHolder::dailyQuestMod) {
        UseTable({Row(0, 20, true, true), Row(1, 20, true, true), Row(2, 20, true, false),
                  Row(3, 20, true, false), Row(4, 0, true, false), Row(5, 20, false, false)});
        GameDataHolder::dailyQuestMod.Clear();
        PlayerData::prefs().dailyMissionData = {std::nullopt, std::nullopt};
    }
    ~DailyMissionManagerTest() override {
        GameDataHolder::dailyMissions = shippedMissions;
        GameDataHolder::dailyQuestMod = shippedMods;
    }

    static void UseTable(const std::vector<DailyMissionData>& rows) {
        GameDataHolder::dailyMissions.Clear();
        for (const DailyMissionData& row : rows) GameDataHolder::dailyMissions.Add(row.id, row);
    }
    static std::optional<DailyMissionData>& Holder(int h) {
        return PlayerData::prefs().dailyMissionData.at(static_cast<std::size_t>(h));
    }
    static int HolderId(int h) { return Holder(h) ? Holder(h)->id : -1; }
    static void PutMissions(int first, int second, const std::string& lastDraw) {
        PrefsContainer& prefs = PlayerData::prefs();
        prefs.tutorialDailyMissionRandomed = true;
        prefs.lastMissionDate = lastDraw;
        Holder(0) = GameDataHolder::dailyMissions[first];
        Holder(1) = GameDataHolder::dailyMissions[second];
    }

    ContentDictionary<int, DailyMissionData> shippedMissions;
    ContentDictionary<int, DailyQuestMod> shippedMods;
};

TEST_F(DailyMissionManagerTest, ANewPlayerGetsTheTutorialPairOnePerHolder) {
    DailyMissionManager::Init();
    EXPECT_EQ(HolderId(0), 0);
    EXPECT_EQ(HolderId(1), 1);
    EXPECT_TRUE(PlayerData::prefs().tutorialDailyMissionRandomed);

    // The same day: the pair stays, even with progress on it.
    Holder(0)->progress = 3;
    DailyMissionManager::Init();
    EXPECT_EQ(HolderId(0), 0);
    EXPECT_EQ(Holder(0)->progress, 3);
}

TEST_F(DailyMissionManagerTest, NewMissionsComeOnANewCalendarDayEvenForADailyVisitor) {
    const DateTime now = DateTime::Now();
    struct Case {
        const char* name;
        std::string lastDraw;
        bool draws;
    };
    const Case cases[] = {
        {"earlier today", StoredDate::ToText(now.AddHours(-8)), false},
        {"yesterday, under 24 hours ago", StoredDate::ToText(now.AddHours(-10)), true},
        {"in the future", StoredDate::ToText(now.AddDays(2)), false},
        {"unreadable", "13.03.2026 whenever", true},
        {"empty", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutMissions(2, 3, c.lastDraw);
        DailyMissionManager::Init();
        EXPECT_EQ(HolderId(0) != 2 || HolderId(1) != 3, c.draws);
    }

    // A menu start without a draw keeps the draw's date, so tomorrow still draws.
    PutMissions(2, 3, StoredDate::ToText(now.AddHours(-1)));
    DailyMissionManager::Init();
    EXPECT_EQ(PlayerData::prefs().lastMissionDate, StoredDate::ToText(now.AddHours(-1)));
}

TEST_F(DailyMissionManagerTest, ADrawNeverOffersAMissionInEitherHolder) {
    // Rows 0..3 take part; 4 has no weight and 5 is not random. With 2 and 3 in
    // the holders, holder 0 gets 0 or 1; holder 1 then gets neither its own
    // mission nor holder 0's new one, but may get holder 0's old one.
    struct Case {
        int seed;
        int first;  // the picks of this generator for the seed
        int second;
    };
    const Case cases[] = {{1, 1, 2}, {7, 0, 2}, {42, 1, 0}, {99, 0, 2}, {2026, 0, 1}, {31337, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        engine::Random::InitState(c.seed);
        PutMissions(2, 3, "");
        DailyMissionManager::Init();
        const int first = HolderId(0);
        const int second = HolderId(1);
        EXPECT_TRUE(first == 0 || first == 1) << first;
        EXPECT_TRUE(second == 1 - first || second == 2) << second;
        EXPECT_EQ(DailyMissionManager::restrictedMissionsNo, (std::vector<int>{first, second}));
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
}

TEST_F(DailyMissionManagerTest, HeavyOrMissingCandidatesStillGiveEachHolderAFreshMission) {
    // The two missions in the holders weigh 100 together: no division by zero,
    // and with no candidate left a holder takes the first random row the other
    // holder does not hold instead of keeping its claimed mission.
    UseTable({Row(0, 50, true, true), Row(1, 50, true, true), Row(2, 0, true, false)});
    PutMissions(0, 1, "");
    Holder(0)->claimed = true;
    Holder(1)->claimed = true;
    DailyMissionManager::Init();
    EXPECT_EQ(HolderId(0), 0) << "row 0 is the first random row holder 1 does not hold";
    EXPECT_FALSE(Holder(0)->claimed);
    EXPECT_EQ(HolderId(1), 1);
    EXPECT_FALSE(Holder(1)->claimed);
}

TEST_F(DailyMissionManagerTest, TheGoalIsDrawnFromItsRangeWithTheMaximumLeftOut) {
    engine::Random::InitState(5);
    const DailyMissionData single = DailyMissionManager::CopyFromRow(Row(0, 1, true, false, 7, 7));
    EXPECT_EQ(single.targetQuantity, 7);
    bool sawMin = false;
    for (int i = 0; i < 200; ++i) {
        const int goal = DailyMissionManager::CopyFromRow(Row(0, 1, true, false, 3, 5)).targetQuantity;
        ASSERT_TRUE(goal == 3 || goal == 4) << goal;
        sawMin = sawMin || goal == 3;
    }
    EXPECT_TRUE(sawMin);
}

TEST_F(DailyMissionManagerTest, TheProgressTierFollowsTheUnlockedMission) {
    const int unlocked = PlayerData::GetLastMissionsUnlockedGlobal();
    struct Case {
        const char* name;
        std::vector<int> thresholds;  // lastMission of rows 0..n-1
        int goalRow;
        int rewardRow;
    };
    const Case cases[] = {
        {"below row 1", {0, unlocked + 1, unlocked + 5}, 0, 0},
        {"between rows 1 and 2", {0, unlocked, unlocked + 5}, 1, 2},
        {"above every threshold", {0, unlocked - 5, unlocked}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDataHolder::dailyQuestMod.Clear();
        for (int k = 0; k < static_cast<int>(c.thresholds.size()); ++k)
            GameDataHolder::dailyQuestMod.Add(
                k, {k, 10 + k, 20 + k, c.thresholds[static_cast<std::size_t>(k)], 100 + k});
        EXPECT_EQ(DailyMissionManager::GetAdditionalMissionKills(1), 10 + c.goalRow);
        EXPECT_EQ(DailyMissionManager::GetAdditionalMissionKills(2), 20 + c.goalRow);
        EXPECT_EQ(DailyMissionManager::GetAdditionalMissionKills(3), 0);
        EXPECT_EQ(DailyMissionManager::GetAdditionalMissionReward(), 100 + c.rewardRow);

        DailyMissionData row = Row(0, 1, true, false, 4, 4);
        row.applyModificator = 2;
        const DailyMissionData mission = DailyMissionManager::CopyFromRow(row);
        EXPECT_EQ(mission.targetQuantity, 4 + 20 + c.goalRow);
        EXPECT_EQ(mission.rewardQuantity, 10 + 100 + c.rewardRow);
    }
    GameDataHolder::dailyQuestMod.Clear();
    EXPECT_EQ(DailyMissionManager::GetAdditionalMissionReward(), 0);
}

TEST_F(DailyMissionManagerTest, ProgressGoesToTheHolderOfTheMissionId) {
    PutMissions(2, 3, StoredDate::NowText());
    DailyMissionManager::Init();
    DailyMissionManager::AddDailyMissionProgress(2, 3);
    DailyMissionManager::AddDailyMissionProgress(5, 0);  // in no holder
    EXPECT_EQ(Holder(0)->progress, 0);
    EXPECT_EQ(Holder(1)->progress, 2);
    MissionProgressController::onDailyMissionProgress.Fire(1, 2);  // as the hunt reports it
    EXPECT_EQ(Holder(0)->progress, 1);
    DailyMissionManager::Init();  // a second menu start hears it once
    MissionProgressController::onDailyMissionProgress.Fire(1, 2);
    EXPECT_EQ(Holder(0)->progress, 2);

    DailyMissionManager::DailyCompleted(1);
    DailyMissionManager::AddDailyMissionProgress(2, 3);
    EXPECT_EQ(Holder(1)->progress, 2) << "a claimed holder takes no more progress";
}

TEST_F(DailyMissionManagerTest, ThePlayTimeMissionCountsTheClocksMinutesForItsHolder) {
    PutMissions(3, 2, StoredDate::NowText());  // the play-time mission in holder 1
    Holder(1)->targetQuantity = 2;
    PlaytimeTimer& clock = PlaytimeTimer::Instance();
    DailyMissionManager::Init();
    EXPECT_EQ(DailyMissionManager::playTimeMissionNo, 1);
    ASSERT_GE(PlaytimeTimer::GetTimeStamp(DailyMissionManager::kPlayTimeStamp), 0);

    clock.time += 90;
    DailyMissionManager::SavePlayTimeMission();
    EXPECT_NEAR(Holder(1)->progress, 1.5, 0.01);
    EXPECT_EQ(Holder(0)->progress, 0);

    clock.time += 60;
    DailyMissionManager::SavePlayTimeMission();
    EXPECT_NEAR(Holder(1)->progress, 2.5, 0.01);
    EXPECT_LT(PlaytimeTimer::GetTimeStamp(DailyMissionManager::kPlayTimeStamp), 0) << "done: the stamp goes";
}

}  // namespace
