// The six mission tables: which columns each reads, read when present or only
// when filled, the cell forms (lists, ranges, member names) and the cells that
// stop the load.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/data/game_data_holder.h"
#include "tests/data/content_tables_test_support.h"

namespace {

using data_testing::ContentRows;
using data_testing::ErrorOf;
using Holder = GameDataHolder;

// Loads small hand-written rows into the shared mission containers of GameDataHolder and checks
// either the resulting fields or the error text. A Table value picks, through InfoOf, the resource
// name and the loader of one table, and LoadError runs that loader on rows built by ContentRows
// and returns what it reported. Tests about failing cells go through LoadError, while tests about
// filled fields call the loaders directly and then read the containers. The containers are static,
// so tests load the same key repeatedly and count on a new load not colliding with the rows of the
// last one.
enum class Table { Normal, Boss, FreelancePrey, FreelanceHunter, DailyHunting, Tutorial };

struct TableInfo {
    const char* source;
    std::function<void(const TSVData&)> load;
};

// The loaders take different container types, so each lambda binds its own container and leaves
// one common signature. Nothing is captured, since the containers are static members.
TableInfo InfoOf(Table table) {
    switch (table) {
        case Table::Normal:
            return {"Raw/normalmissions",
                    [](const TSVData& r) { Holder::LoadNormalMissions(r, Holder::missions); }};
        case Table::Boss:
            return {"Raw/bossmissions",
                    [](const TSVData& r) { Holder::LoadBossMissions(r, Holder::bosses); }};
        case Table::FreelancePrey:
            return {"Raw/freelancepreymissions", [](const TSVData& r) {
                        Holder::LoadFreelancePreyMissions(r, Holder::freelancePreyMissions);
                    }};
        case Table::FreelanceHunter:
            return {"Raw/freelancehuntermissions", [](const TSVData& r) {
                        Holder::LoadFreelanceHunterMissions(r, Holder::freelanceHunterMissions);
                    }};
        case Table::DailyHunting:
            return {"Raw/dailyhuntingmissions", [](const TSVData& r) {
                        Holder::LoadDailyHuntingMissions(r, Holder::dailyHuntingMissions);
                    }};
        case Table::Tutorial:
            return {"Raw/tutorialmissions",
                    [](const TSVData& r) { Holder::LoadTutorialMissions(r, Holder::tutorialMissions); }};
    }
    // Reached just for a value outside the enumerators. The load member is then an empty
    // std::function, and calling it throws std::bad_function_call.
    return {};
}

// The error of loading one table; empty when the rows load.
std::string LoadError(Table table, const char* header, const std::vector<std::string>& rows) {
    const TableInfo info = InfoOf(table);
    // The rows are built inside the lambda as well, so an error raised while building them also
    // arises under ErrorOf.
    return ErrorOf([&] { info.load(ContentRows(info.source, header, rows)); });
}

using MissionTablesTest = data_testing::ContentTablesTest;

// Puts an empty cell, or the text "x", into one column at a time. An empty cell that loads shows a
// column read only when filled; an "x" that loads where a number would be expected shows that the
// table does not read the column at all.
TEST_F(MissionTablesTest, ReadWhenPresentOrOnlyWhenFilled) {
    struct Case {
        const char* name;
        Table table;
        const char* header;
        const char* row;
        const char* error;  // empty: the row loads
    };
    // The prefix of a name tells the table: N is Normal, B Boss, FP FreelancePrey, FH
    // FreelanceHunter, DH DailyHunting and T Tutorial. The same column is tried on several tables
    // because they differ: an empty base_restart_cost loads for bosses and stops the other five.
    // Tutorial rows use "basic" as id because their key is a text.
    const Case cases[] = {
        {"N: empty spawn rotation", Table::Normal, "id\tplayer_spawn_rot", "1\t", ""},
        {"N: empty map group", Table::Normal, "id\tmap_group_id", "1\t",
         "Raw/normalmissions: line 3, column map_group_id"},
        {"B: empty restart cost", Table::Boss, "id\tbase_restart_cost", "1\t", ""},
        {"N: empty restart cost", Table::Normal, "id\tbase_restart_cost", "1\t", "column base_restart_cost"},
        {"FP: empty restart cost", Table::FreelancePrey, "id\tbase_restart_cost", "1\t",
         "column base_restart_cost"},
        {"FH: empty restart cost", Table::FreelanceHunter, "id\tbase_restart_cost", "1\t",
         "column base_restart_cost"},
        {"DH: empty restart cost", Table::DailyHunting, "id\tbase_restart_cost", "1\t",
         "column base_restart_cost"},
        {"T: empty restart cost", Table::Tutorial, "id\tbase_restart_cost", "basic\t",
         "column base_restart_cost"},
        {"DH: empty time", Table::DailyHunting, "id\ttime", "1\t", ""},
        {"N: empty time", Table::Normal, "id\ttime", "1\t", "column time"},
        {"DH: empty enemy spawn point", Table::DailyHunting, "id\tenemy_spawn_point", "1\t", ""},
        {"FP: no QTE read", Table::FreelancePrey, "id\tQTEAngleMod", "1\tx", ""},
        {"FH: QTE read", Table::FreelanceHunter, "id\tQTEAngleMod", "1\tx", "column QTEAngleMod"},
        {"T: mission column not read", Table::Tutorial, "id\tmission", "basic\tx", ""},
        {"B: spawn rotation not read", Table::Boss, "id\tplayer_spawn_rot", "1\tx", ""},
        {"arrows only when filled", Table::Normal, "id\ttargert_arrow_time\ttargert_arrow_blink_time",
         "1\t\t", ""},
        {"N: range in a whole-number column", Table::Normal, "id\taim_mission", "1\t2;5",
         "column aim_mission"},
        {"B: range in a whole-number column", Table::Boss, "id\taim_mission", "1\t2;5", "column aim_mission"},
        {"list with an empty piece", Table::Normal, "id\thunter_order", "1\t4;;3", "column hunter_order"},
        {"list ending in ;", Table::DailyHunting, "id\tfreelance_route", "1\t1;2;", "column freelance_route"},
        {"season in capitals", Table::Normal, "id\tseason", "1\tNight",
         "column season: \"Night\" names no member"},
        {"unknown hit zone", Table::Boss, "id\tkill_by", "1\tTailShot", "column kill_by"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = LoadError(c.table, c.header, {c.row});
        // The empty expectation needs its own comparison: find("") succeeds at position 0 of every
        // string, so the substring check below would accept any error.
        if (*c.error == '\0') {
            EXPECT_EQ(error, "");
        } else {
            // The expected text is a fragment, so a case can name just the column, or add the
            // table, the line or the cell where that matters.
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

// Some columns land in fields of another name: kill_by in killType, hunter_order in huntOrder and
// QTERadiusMod in qtePart2SuccsessRadiusMod. The second row repeats the columns with a number for
// a member name and with empty cells.
TEST_F(MissionTablesTest, CellFormsFillTheirFields) {
    Holder::LoadNormalMissions(
        ContentRows("Raw/normalmissions",
                    "id\tseason\tkill_by\thunter_order\ttargert_arrow_time\tQTERadiusMod",
                    {"1\tnight\tHeadShot\t4;1;3\t7.5\t0.9", "2\tRandom\t2\t\t\t1"}),
        Holder::missions);
    const Mission& first = Holder::GetMission(1);
    // Member names are matched with their case: "night" loads here, while "Night" stops the load
    // in the test above.
    EXPECT_EQ(first.season, DayTime::night);
    EXPECT_EQ(first.killType, HitBoxType::HeadShot);
    // The pieces keep the order of the cell and are not sorted.
    EXPECT_EQ(first.huntOrder, (std::vector<int>{4, 1, 3}));
    EXPECT_FLOAT_EQ(first.targetArrowTime, 7.5f);
    EXPECT_FLOAT_EQ(first.qtePart2SuccsessRadiusMod, 0.9f);
    const Mission& second = Holder::GetMission(2);
    EXPECT_EQ(second.season, DayTime::Random);
    EXPECT_EQ(second.killType, HitBoxType::HeadShot) << "a member by its number";
    EXPECT_FALSE(second.huntOrder.has_value()) << "an empty list cell";
    // The last key loaded is 2, so 3 is absent and the lookup throws instead of returning a
    // default mission.
    EXPECT_THROW((void)Holder::GetMission(3), std::out_of_range);
}

// A single piece is both minimum and maximum, so "3" gives 3 to 3. With "2;5;9" the first two
// pieces give 2 to 5 and the 9 is dropped without an error. Normal and boss missions refuse "2;5"
// in the same aim_mission column.
TEST_F(MissionTablesTest, FreelanceRangesTakeAtMostTwoPieces) {
    struct Case {
        const char* name;
        const char* cell;
        std::pair<int, int> range;
    };
    const Case cases[] = {
        {"one piece", "3", {3, 3}}, {"two pieces", "2;5", {2, 5}}, {"three pieces", "2;5;9", {2, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One cell text serves both range columns, so for "2;5" the row is 1, 2;5, 2;5 and both
        // field pairs must match the same range.
        const std::string row = std::string("1\t") + c.cell + "\t" + c.cell;
        Holder::LoadFreelancePreyMissions(
            ContentRows("Raw/freelancepreymissions", "id\taim_mission\ttime_bonus_time", {row}),
            Holder::freelancePreyMissions);
        const FreelancePrey& prey = Holder::freelancePreyMissions[1];
        EXPECT_EQ(std::pair(prey.enemyAimCountMin, prey.enemyAimCountMax), c.range);
        EXPECT_EQ(std::pair(prey.timeBonusMin, prey.timeBonusMax), c.range);
        Holder::LoadFreelanceHunterMissions(
            ContentRows("Raw/freelancehuntermissions", "id\taim_mission\ttime_bonus_time", {row}),
            Holder::freelanceHunterMissions);
        const FreelanceHunter& hunter = Holder::freelanceHunterMissions[1];
        EXPECT_EQ(std::pair(hunter.enemyAimCountMin, hunter.enemyAimCountMax), c.range);
        EXPECT_EQ(std::pair(hunter.timeBonusMin, hunter.timeBonusMax), c.range);
    }
}

// A flag cell is a number, and 2 is as true as 1.
TEST_F(MissionTablesTest, FlagsAreTrueWhenNotZero) {
    Holder::LoadFreelanceHunterMissions(
        ContentRows("Raw/freelancehuntermissions", "id\taggro_on_start", {"1\t2", "2\t0"}),
        Holder::freelanceHunterMissions);
    EXPECT_TRUE(Holder::freelanceHunterMissions[1].attackOnStart);
    EXPECT_FALSE(Holder::freelanceHunterMissions[2].attackOnStart);
    Holder::LoadDailyHuntingMissions(
        ContentRows("Raw/dailyhuntingmissions", "id\tis_freelance_mechanic", {"1\t1"}),
        Holder::dailyHuntingMissions);
    EXPECT_TRUE(Holder::dailyHuntingMissions[1].isFreelanceMechanic);
}

TEST_F(MissionTablesTest, KeysAndFakeEnemyArrays) {
    EXPECT_NE(LoadError(Table::Normal, "id\tmission", {"1\t1", "1\t2"}).find("line 4, column id: the key 1"),
              std::string::npos);
    // This has to hold before the lookup below, which would throw if the failed load had left no
    // mission 1. The mission value 1 then shows that the second row, with 2, did not overwrite the
    // first.
    ASSERT_EQ(Holder::missions.Count(), 1) << "the first row stays";
    EXPECT_EQ(Holder::GetMission(1).mission, 1);

    Holder::LoadTutorialMissions(ContentRows("Raw/tutorialmissions", "id\tgun_id", {"basic\t1"}),
                                 Holder::tutorialMissions);
    const TutorialMission& basic = Holder::tutorialMissions["basic"];
    // For tutorials the id column fills type, which is also the key, and the numeric id stays 0.
    EXPECT_EQ(basic.type, "basic");
    EXPECT_EQ(basic.id, 0);
    EXPECT_EQ(basic.gunID, 1);
    EXPECT_NE(LoadError(Table::Tutorial, "gun_id", {"1"}).find("column id"), std::string::npos)
        << "without an id a tutorial has no key";

    Holder::LoadNormalMissions(ContentRows("Raw/normalmissions", "id", {"1"}), Holder::missions);
    // The optional must hold a value before the next line dereferences it.
    ASSERT_TRUE(Holder::GetMission(1).fakeEnemies.has_value());
    EXPECT_TRUE(Holder::GetMission(1).fakeEnemies->empty()) << "normal missions always have the array";
    // The row fills both enemy columns, so the missing array comes from the boss loader and not
    // from absent input. An optional without a value differs here from the empty array of a normal
    // mission.
    Holder::LoadBossMissions(ContentRows("Raw/bossmissions", "id\tenemy_quant_1\tenemy_fake_1", {"1\t2\t5"}),
                             Holder::bosses);
    EXPECT_FALSE(Holder::bosses[1].fakeEnemies.has_value()) << "bosses read no fake enemies";
}

}  // namespace
