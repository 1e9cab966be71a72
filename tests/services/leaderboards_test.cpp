// The leaderboards and the games-service settings: the shipped board and
// achievement ids, which slots a send submits and when the gold total goes
// out by itself.

#include "game/services/leaderboards.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/json_fields.h"
#include "engine/core/resources.h"
#include "game/data/player_data.h"
#include "game/economy/bounty_helper.h"
#include "game/services/games_services_settings.h"
#include "tests/engine/app/temp_folder.h"
#include "tests/services/services_test_support.h"

namespace {

using engine::GamesServices;

// Fixture for tests that push totals into the static leaderboard slots and compare what the
// service recorded. An update stores a value in its slot and marks it dirty; a send submits the
// dirty slots while someone is signed in and clears their marks. Slots and sign-in are static
// state, so a test that needs a second clean start resets them itself.
class LeaderboardsTest : public services_testing::ServicesTest {
protected:
    // The shipped id of a slot.
    static std::string Id(int slot) {
        // Loaded once for the whole test process, at the first call. A test that points the
        // content root at another folder must compare with literal ids, because a first call made
        // then would keep that folder's settings for later tests.
        static const GamesServicesSettings shipped = GamesServicesSettings::Load();
        // at() throws for a slot outside the table, and a negative slot becomes a huge index and
        // throws too.
        return shipped.leaderboardIds.at(static_cast<std::size_t>(slot));
    }
    // One send reaches the service as one report of the value.
    static std::vector<std::string> Once(const std::string& board, long long value) {
        // The text has the form of Submitted(): id, one space, decimal value, such as "H 1".
        return {board + " " + std::to_string(value)};
    }
    static std::vector<bool> DirtyMarks() {
        std::vector<bool> marks;
        // The marks come out in slot order, so index 7 here is slot 7.
        for (const auto& board : Leaderboards::leaderboards) marks.push_back(board.isDirty);
        return marks;
    }
};

TEST_F(LeaderboardsTest, TheShippedSettingsGiveEverySlotItsOwnId) {
    const GamesServicesSettings settings = GamesServicesSettings::Load();
    // The set collapses equal ids, so a size of kSlots shows that no two slots share one. A single
    // empty id would still count as distinct, hence the separate check for "".
    const std::set<std::string> distinct(settings.leaderboardIds.begin(), settings.leaderboardIds.end());
    EXPECT_EQ(distinct.size(), std::size_t{Leaderboards::kSlots});
    EXPECT_EQ(distinct.count(""), 0u);
}

TEST_F(LeaderboardsTest, TheShippedSettingsGiveEveryBountyItsOwnAchievementIdButThree) {
    const GamesServicesSettings settings = GamesServicesSettings::Load();
    std::set<std::string> bountyKeys;
    for (const auto& entry : BountyHelper::achievements) bountyKeys.insert(entry.first);
    // The bounty table is checked first and stops the test, since the comparison of keys below
    // means little against a wrong table.
    ASSERT_EQ(bountyKeys.size(), 59u);

    std::set<std::string> keys;
    std::set<std::string> withoutId;
    std::set<std::string> ids;
    for (const auto& [key, id] : settings.achievementIds) {
        keys.insert(key);
        if (id.empty()) {
            withoutId.insert(key);
        } else {
            // insert().second is false when the id is already in the set. Empty ids are kept out
            // of this check because three entries share the empty text.
            EXPECT_TRUE(ids.insert(id).second) << key << " shares its id";
        }
    }
    // Equality works both ways: a bounty missing from the settings fails, and so does a settings
    // key that no bounty has.
    EXPECT_EQ(keys, bountyKeys);
    EXPECT_EQ(withoutId, (std::set<std::string>{"kill_enemy_2", "noscope_bonus_15", "noscope_bonus_50"}));
}

TEST_F(LeaderboardsTest, SettingsThatNameNoBoardOrAreNoTextAreErrors) {
    struct Case {
        const char* name;
        const char* text;
        bool throws;
        const char* headShotsId;
    };
    // The misspelt board differs from the accepted one by a single capital letter, so board names
    // are matched by case and an unknown name is an error rather than skipped. The last column has
    // no meaning for rows that throw.
    const Case cases[] = {
        {"no boards", "{}", false, ""},
        {"one board", R"({"leaderboardIds": {"headShots": "H"}})", false, "H"},
        {"not an object", "[]", true, ""},
        {"boards not an object", R"({"leaderboardIds": ["H"]})", true, ""},
        {"a misspelt board", R"({"leaderboardIds": {"headshots": "H"}})", true, ""},
        {"an id that is a number", R"({"leaderboardIds": {"headShots": 7}})", true, ""},
        {"achievements not an object", R"({"achievementIds": ["A"]})", true, ""},
        {"an achievement id that is a number", R"({"achievementIds": {"buy_items": 7}})", true, ""},
        {"not JSON", "{", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.throws) {
            EXPECT_THROW((void)GamesServicesSettings::FromJson(c.text), engine::JsonError);
            continue;
        }
        // headShots is slot 0. With "{}" the slot keeps an empty id, which is how a board without
        // an id is represented.
        EXPECT_EQ(GamesServicesSettings::FromJson(c.text).leaderboardIds[0], c.headShotsId);
    }
    // An empty achievement id is kept as an entry of the map, so a known key without an id stays
    // distinguishable from an absent key.
    const GamesServicesSettings read =
        GamesServicesSettings::FromJson(R"({"achievementIds": {"buy_items": "A", "kill_enemy_2": ""}})");
    EXPECT_EQ(read.achievementIds,
              (std::map<std::string, std::string, std::less<>>{{"buy_items", "A"}, {"kill_enemy_2", ""}}));
}

TEST_F(LeaderboardsTest, RepeatedValuesMarkOnceAndASendSubmitsOnlyTheLast) {
    SignIn();
    // The slot goes 5, 5, 7 before anything is sent, so the service gets one report of 7 and none
    // of 5.
    for (const int value : {5, 5, 7}) Leaderboards::UpdateHeadshots(value);
    Leaderboards::SendLeaderboards();
    EXPECT_EQ(Submitted(), Once(Id(0), 7));
    EXPECT_FALSE(Leaderboards::leaderboards[0].isDirty);

    // The same total again changes nothing, so nothing more goes.
    Leaderboards::UpdateHeadshots(7);
    Leaderboards::SendLeaderboards();
    EXPECT_EQ(Submitted().size(), 1u);
}

// The slots hold what this process reported: the first report of the saved
// total after a restart goes out again, though the service holds it already.
TEST_F(LeaderboardsTest, ARestartSubmitsTheSavedTotalAgain) {
    // The saved state has to be loaded first, as the test goes through the PlayerData setters and
    // reads the total back from the prefs after the reset.
    LoadFresh();
    SignIn();
    PlayerData::SetHeadShotsCount(12);
    PlayerData::SetTimeBonusesGained(4);
    Leaderboards::SendLeaderboards();
    ASSERT_EQ(Submitted(), (std::vector<std::string>{Id(0) + " 12", Id(9) + " 4"}));

    services_testing::ResetServiceStatics();  // a new process: clean slots, nobody signed in
    EXPECT_EQ(DirtyMarks(), std::vector<bool>(Leaderboards::kSlots, false));
    SignIn();
    // The saved total is set to itself, 12 to 12. It still counts as new because the reset slot no
    // longer holds 12.
    PlayerData::SetHeadShotsCount(PlayerData::prefs().headShotsCount);
    Leaderboards::SendLeaderboards();
    EXPECT_EQ(Submitted(), Once(Id(0), 12));
}

TEST_F(LeaderboardsTest, ASignedOutSendKeepsEveryMarkForTheNextOne) {
    Leaderboards::UpdateTimeBonus(3);
    Leaderboards::UpdateQTEWon(2);
    Leaderboards::SendLeaderboards();
    EXPECT_TRUE(GamesServices::Scores().empty());
    EXPECT_TRUE(Leaderboards::leaderboards[7].isDirty);
    EXPECT_TRUE(Leaderboards::leaderboards[9].isDirty);

    SignIn();
    Leaderboards::SendLeaderboards();
    // The updates came in the order 9, 7, but the send walks the slots by index, so slot 7 is
    // expected first.
    std::vector<std::string> expected = Once(Id(7), 2);
    for (const std::string& text : Once(Id(9), 3)) expected.push_back(text);
    EXPECT_EQ(Submitted(), expected);
}

TEST_F(LeaderboardsTest, ASendCoversAllTwelveSlotsInOrder) {
    // Each slot gets its own value, 100 to 111, so a value sent under another slot's id would
    // show.
    for (int slot = 0; slot < Leaderboards::kSlots; ++slot) Leaderboards::UpdateLeaderboard(slot, 100 + slot);
    SignIn();
    Leaderboards::SendLeaderboards();
    std::vector<std::string> expected;
    for (int slot = 0; slot < Leaderboards::kSlots; ++slot) {
        for (const std::string& text : Once(Id(slot), 100 + slot)) expected.push_back(text);
    }
    EXPECT_EQ(Submitted(), expected);
    EXPECT_EQ(DirtyMarks(), std::vector<bool>(Leaderboards::kSlots, false));
}

TEST_F(LeaderboardsTest, ASlotWithoutAnIdInThisBuildStaysDirty) {
    engine::testing::TempFolder folder;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // settings are read from it.
    std::ofstream(folder.path() / "games-services-settings.json")
        << R"({"leaderboardIds": {"headShots": "H", "heartShots": ""}})";
    engine::Resources::SetContentRoot(folder.path());
    Leaderboards::UpdateHeadshots(1);
    Leaderboards::UpdateHeartshots(2);
    SignIn();
    Leaderboards::SendLeaderboards();
    EXPECT_EQ(Submitted(), Once("H", 1));
    // Slot 0 went out as "H 1" in the same send; an empty id holds back its own slot and not the
    // others.
    EXPECT_TRUE(Leaderboards::leaderboards[1].isDirty);
}

TEST_F(LeaderboardsTest, GoldGainedInTheMenuIsSentAtOnce) {
    struct Case {
        const char* name;
        GameStatus status;
        bool isSignedIn;
        bool isSent;
    };
    const Case cases[] = {
        {"menu, signed in", GameStatus::Menu, true, true},
        {"menu, signed out", GameStatus::Menu, false, false},
        {"in a mission", GameStatus::Ingame, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Saved state, slots and sign-in are static, so each row resets them; otherwise the 65 of
        // one row would already be in slot 8 for the next.
        prefs_testing::ResetSavedStateStatics();
        services_testing::ResetServiceStatics();
        LoadFresh();
        PlayerData::prefs().totalGoldGained = 40;
        // Status and sign-in must be set before the gold is added, because the add itself decides
        // whether to send. The test calls no send of its own.
        GameStatusHolder::gameStatus = c.status;
        if (c.isSignedIn) SignIn();

        PlayerPrefsController::AddTotalGoldGained(25);
        // 40 saved plus 25 gained is 65. The slot takes the total, not the gain, and takes it
        // whether or not it is sent.
        EXPECT_EQ(Leaderboards::leaderboards[8].Value, 65);
        EXPECT_EQ(Leaderboards::leaderboards[8].isDirty, !c.isSent);
        EXPECT_EQ(Submitted(), c.isSent ? Once(Id(8), 65) : std::vector<std::string>{});
    }
}

TEST_F(LeaderboardsTest, TheScreenOpensOnlyWhileSignedIn) {
    // The signed-out call leaves no trace in the expected list, which starts with the sign-in.
    Leaderboards::ShowLeaderboards();
    SignIn();
    Leaderboards::ShowLeaderboards();
    EXPECT_EQ(GamesServices::Calls(), (std::vector<std::string>{"Authenticate silent", "ShowLeaderboardUI"}));
}

}  // namespace
