// The content holder's frame: the load one table per frame and its order, a
// load that stops at a bad table with the table, line and column, reloads by
// name, the readers of a mission row's enemy columns, and saving a file.

#include "game/data/game_data_holder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "game/core/routine_manager.h"
#include "game/data/text_file.h"
#include "tests/data/content_tables_test_support.h"

namespace {

using data_testing::ContentRows;
using data_testing::ErrorOf;
using Holder = GameDataHolder;

// A pack of one row per table, enough to see which step loaded which table.
class GameDataHolderTest : public data_testing::ContentTablesTest {
protected:
    GameDataHolderTest() { WritePack(); }

    // Writes every table again on each call, so a test that has damaged or removed one can restore
    // the full pack.
    void WritePack() const {
        Resource("bounties",
                 "id\torder\tname_id\tdescription_no\tquantity\treward_id\treward_quantity\tmedal_sprite_id",
                 {"kill\t1\t1\tk\t5\t1\t2\t0"});
        // A day's and a rank's second reward are paid at every claim: their column is required.
        Resource("dailyrewards", "id\treward_id2", {"1\t4"});
        Resource("playerranks", "id\treward_id2", {"1\t4"});
        // An id column alone is enough for these tables: their other columns may be absent.
        for (const char* table :
             {"guns", "normalmissions", "bossmissions", "freelancepreymissions", "freelancehuntermissions",
              "dailyhuntingmissions", "enemies", "shopitems", "dailyquestsmodificators"}) {
            Resource(table, "id", {"1"});
        }
        // The single row has id 0 because the ids of this table must run from 0 without a gap.
        Resource("dailymissions", "ID", {"0"});
        Resource("tutorialmissions", "id", {"basic"});
        Resource("specialoffers", "id\tiap_items", {"1\t1;10;0;name;1"});
        Resource("iaps", "shop_item_id\tshop_item_id_var\tbundle", {"gold\tv1\tsku.gold"});
        // The upper bound 9 is what the start-up order test expects to find in SensitivityManager
        // after the last step.
        Resource("sensitivities", "diagonal\tMinSensitivity\tMaxSensitivity", {"5\t3\t9"});
    }
};

TEST_F(GameDataHolderTest, OneTablePerStepInTheStartUpOrder) {
    // The count is a function, not a number, because it is read again before and after each step.
    struct Step {
        const char* table;
        std::function<int()> rows;
    };
    // Position is the step number. The first step loads the tuning values, which have no row count
    // here, so its entry always gives 0 and is left out of the check for one row.
    const Step steps[] = {
        {"(tuning values)", [] { return 0; }},
        {"bounties", [] { return Holder::bounties.Count(); }},
        {"dailyrewards", [] { return Holder::dailyItems.Count(); }},
        {"guns", [] { return Holder::guns.Count(); }},
        {"playerranks", [] { return Holder::playerRanks.Count(); }},
        {"dailymissions", [] { return Holder::dailyMissions.Count(); }},
        {"normalmissions", [] { return Holder::missions.Count(); }},
        {"bossmissions", [] { return Holder::bosses.Count(); }},
        {"freelancepreymissions", [] { return Holder::freelancePreyMissions.Count(); }},
        {"freelancehuntermissions", [] { return Holder::freelanceHunterMissions.Count(); }},
        {"dailyhuntingmissions", [] { return Holder::dailyHuntingMissions.Count(); }},
        {"enemies", [] { return Holder::enemies.Count(); }},
        {"shopitems", [] { return Holder::shopItems.Count(); }},
        {"dailyquestsmodificators", [] { return Holder::dailyQuestMod.Count(); }},
        {"specialoffers", [] { return Holder::specialOffers.Count(); }},
        {"iaps", [] { return Holder::iaps.Count(); }},
        {"tutorialmissions", [] { return Holder::tutorialMissions.Count(); }},
        {"sensitivities", [] { return Holder::sensitivities.Count(); }},
    };
    // The first row of a key wins: this content version comes before the shipped one.
    const std::string tuning = ReadTextFile(engine::Resources::ContentRoot() / "Raw/modificators-and.txt");
    // Finds the start of the third line, past the two head lines. In "a\nb\nc" the line breaks are
    // at 1 and 3, so the data starts at 4.
    const std::size_t dataStart = tuning.find('\n', tuning.find('\n') + 1) + 1;
    folders.Resource("Raw/modificators-and.txt",
                     tuning.substr(0, dataStart) + "ContentVersion\t7\t\t\n" + tuning.substr(dataStart));
    // The routine is not handed to the scheduler; the test advances it by hand, so one MoveNext is
    // exactly one step of the load.
    engine::Routine load = Holder::InitC();
    for (std::size_t call = 0; call < std::size(steps); ++call) {
        SCOPED_TRACE(steps[call].table);
        // Before each step, its own table and all later ones must still be empty. Together with
        // the check for one row after the step, this pins each table to a single step.
        for (std::size_t later = call; later < std::size(steps); ++later) {
            EXPECT_EQ(steps[later].rows(), 0) << steps[later].table << " is loaded too early";
        }
        EXPECT_FALSE(Holder::initialized);
        const bool more = load.MoveNext();
        // MoveNext returns true while the routine is waiting to go on, so the call with index 17
        // is the first to return false.
        EXPECT_EQ(more, call + 1 < std::size(steps)) << "18 steps, a wait after each but the last";
        if (call > 0) {
            EXPECT_EQ(steps[call].rows(), 1);
        }
    }
    EXPECT_TRUE(Holder::initialized) << "during the eighteenth step";
    EXPECT_EQ(Holder::contentVersion, 7);
    EXPECT_EQ(SensitivityManager::maxSensitivity, 9) << "the range is picked after the sensitivities load";
}

TEST_F(GameDataHolderTest, EnemiesOnMapAreNotPartOfTheLoad) {
    // The table is present and has a row, so the empty result below cannot come from a missing
    // file.
    Resource("enemiesonmap", "mapID\tenemies", {"1\t2"});
    Holder::Init();
    EXPECT_TRUE(Holder::initialized);
    EXPECT_TRUE(Holder::enemiesOnMap.empty()) << "the start-up loads them by itself";
}

// A bad table stops the load there, with an error that says where, and the
// start-up routine waiting for it ends instead of waiting for ever.
TEST_F(GameDataHolderTest, AContentErrorStopsTheLoadAndSaysWhere) {
    // The two counts enclose the fault: the table before it must be loaded and the one after it
    // must not.
    struct Case {
        const char* name;
        std::function<void()> breakPack;
        const char* error;
        std::function<int()> lastTableRows;  // a table loaded before the fault
        std::function<int()> nextTableRows;  // the table after it
    };
    const Case cases[] = {
        {"a bad cell",
         [this] {
             Resource("guns", "id\tdmg", {"1\t5", "2\tx"});
         },
         "[GameDataHolder] Raw/guns: line 4, column dmg", [] { return Holder::dailyItems.Count(); },
         [] { return Holder::playerRanks.Count(); }},
        {"a short line", [this] { Resource("bossmissions", "id\tmission", {"1"}); },
         "[TSVData] Raw/bossmissions: line 3", [] { return Holder::missions.Count(); },
         [] { return Holder::freelancePreyMissions.Count(); }},
        {"daily missions with a gap in their ids",
         [this] {
             Resource("dailymissions", "ID", {"0", "2"});
         },
         "[GameDataHolder] Raw/dailymissions: the ids must run from 0",
         [] { return Holder::playerRanks.Count(); }, [] { return Holder::missions.Count(); }},
        {"a missing table",
         [] { std::filesystem::remove(engine::Resources::ContentRoot() / "Raw/shopitems.txt"); },
         "no text resource \"Raw/shopitems\"", [] { return Holder::enemies.Count(); },
         [] { return Holder::dailyQuestMod.Count(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty statics and a complete pack, since the one before left a
        // broken or missing table. The damage has to come after WritePack, which would otherwise
        // repair it.
        data_testing::ResetContentStatics();
        engine::Resources::ClearRegistrations();
        data_testing::PrepareLoad();
        WritePack();
        c.breakPack();

        // Declared inside the loop so that a case sees only its own messages.
        engine::LogCapture log;
        (void)RoutineManager::LaunchRoutine([]() -> engine::Routine {
            // The message after this line is reached only if the load ends normally. The lambda
            // captures nothing, which matters because the lambda object is gone after the
            // statement while the routine runs on in later frames.
            co_await Holder::InitC();
            engine::Log("the start-up goes on");
        }());
        // More frames than the 18 steps need, so a load that had not stopped would have reached
        // its end by now.
        engine.RunFrames(25);
        std::string logged;
        for (const engine::LogEntry& entry : log.Entries()) {
            if (entry.level == engine::LogLevel::Error && entry.text.find(c.error) != std::string::npos)
                logged = entry.text;
        }
        EXPECT_NE(logged, "") << "the error is logged with where it is";
        EXPECT_FALSE(log.Contains("the start-up goes on")) << "the start-up stops with the load";
        EXPECT_FALSE(Holder::initialized);
        EXPECT_EQ(c.lastTableRows(), 1);
        EXPECT_EQ(c.nextTableRows(), 0);

        // The same fault has to reach a caller that loads everything in one call, with the same
        // text.
        const std::string error = ErrorOf([] { Holder::Init(); });
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_FALSE(Holder::initialized);
    }
}

TEST_F(GameDataHolderTest, ATuningTableWithoutTheContentVersionFailsTheLoad) {
    // The table is well formed and only lacks the ContentVersion row, so the error must come from
    // looking up that key.
    folders.Resource("Raw/modificators-and.txt", "key\tval\tval2\tval3\n-\t-\t-\t-\nStartGoldAmount\t5\t\t");
    EXPECT_NE(ErrorOf([] { Holder::Init(); }).find("ContentVersion"), std::string::npos);
    EXPECT_FALSE(Holder::initialized);
}

TEST_F(GameDataHolderTest, ReloadByName) {
    Holder::Init();
    Resource("guns", "id", {"1", "2"});
    // The file now has two rows, so a count that stays at 1 proves the table was not read again.
    Resource("sensitivities", "diagonal", {"5", "6"});
    Holder::LoadContent("guns");
    EXPECT_EQ(Holder::guns.Count(), 2);
    // Names that are not known are ignored without an error, and the match is case-sensitive:
    // "Guns" does not reload guns.
    for (const char* other : {"sensitivities", "iaps", "", "Guns"}) {
        SCOPED_TRACE(other);
        Holder::LoadContent(other);
        EXPECT_EQ(Holder::sensitivities.Count(), 1) << "not a name LoadContent knows";
    }
}

TEST_F(GameDataHolderTest, SaveFileWritesIntoThePersistentFolder) {
    Holder::InitPath();
    Holder::SaveFile("guns.txt", "first text");
    // The second text is shorter than the first, so leftovers of the old content would show at its
    // end.
    Holder::SaveFile("guns.txt", "second");
    EXPECT_EQ(ReadTextFile(folders.DataFile("guns.txt")), "second") << "the whole content is replaced";
}

// The last two literals join into one column name, target_spawn_amount. That makes eight columns,
// and each row below has eight cells.
const char* const kTargetHeader =
    "enemy_id\taim_count\taim_spawns\tmod_normal_spd\tmod_alert_spd\tmod_spd_boost\tmod_cooldown\ttarget_"
    "spawn_amount";

TEST_F(GameDataHolderTest, TargetEnemyColumns) {
    const TSVData rows =
        ContentRows("Raw/normalmissions", kTargetHeader,
                    {"4\t3\t1;5\t0.5\t1.5\t2\t-0.25\t2;6", "\t3\t1;5\t0.5\t1.5\t2\t-0.25\t2;6",
                     "4\t\t\t\t\t\t\t4", "4\t\t1;;5\t\t\t\t\t"});
    const auto target = [&rows](int row) {
        return Holder::GetTargetEnemy(ContentRow(rows[row], "Raw/normalmissions"));
    };

    const Holder::EnemySpawnData full = target(0);
    EXPECT_EQ(full.enemyID, 4);
    EXPECT_EQ(full.maximumInMission, 3);
    EXPECT_EQ(full.spawns, (std::vector<int>{1, 5}));
    EXPECT_FLOAT_EQ(full.bonusNormalSpeed, 0.5f);
    EXPECT_FLOAT_EQ(full.bonusAlertSpeed, 1.5f);
    EXPECT_FLOAT_EQ(full.bonusAlertBoost, 2.0f);
    EXPECT_FLOAT_EQ(full.bonusReactionDelay, -0.25f);
    // "2;6" is read as the minimum and the maximum; a single number such as the "4" of the third
    // row fills both.
    EXPECT_EQ(std::pair(full.amountPerWaveMin, full.amountPerWaveMax), std::pair(2, 6));

    // This row differs from the first only in its empty enemy id, yet the 3 in aim_count is not
    // taken over.
    const Holder::EnemySpawnData none = target(1);
    EXPECT_EQ(none.maximumInMission, 0) << "no enemy id: nothing else is read";
    EXPECT_FALSE(none.spawns.has_value());

    const Holder::EnemySpawnData single = target(2);
    EXPECT_EQ(std::pair(single.amountPerWaveMin, single.amountPerWaveMax), std::pair(4, 4));
    // An empty cell leaves the list unset, which is different from a list without elements.
    EXPECT_FALSE(single.spawns.has_value());

    const std::string error = ErrorOf([&] { (void)target(3); });
    EXPECT_NE(error.find("Raw/normalmissions: line 6, column aim_spawns"), std::string::npos) << error;
}

TEST_F(GameDataHolderTest, FakeEnemiesComeFromTheSuffixesThatCount) {
    // The three groups do not have the same columns: only the first has a cooldown, only the
    // second a spawn amount and only the third an alert speed. A value read under the wrong suffix
    // is therefore noticed.
    const std::string header =
        "enemy_quant_1\tenemy_fake_1\tenemy_sp_1\tmod_cooldown_fake_1\tenemy_quant_2\tenemy_fake_2\tenemy_sp_"
        "2\t"
        "fake_spawn_amount_2\tenemy_quant_3\tenemy_fake_3\tmod_alert_spd_fake_3";
    struct Case {
        const char* name;
        std::string row;
        std::vector<int> enemies;  // enemyID of each element, in order
    };
    // The fake enemy ids are 5, 6 and 7 in every row, so the result depends on the quantities
    // alone: an empty cell or 0 drops the group even though its id is filled in.
    const Case cases[] = {
        {"no quantity above 0", "\t5\t\t\t0\t6\t\t\t\t7\t", {}},
        // Only suffix 2 counts: its element is read from the suffix-2 columns, not suffix 1's.
        {"only the second group", "0\t5\t1\t0.5\t2\t6\t3;4\t1;2\t\t7\t", {6}},
        {"first and third", "1\t5\t\t0.5\t\t6\t\t\t3\t7\t1.5", {5, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TSVData rows = ContentRows("Raw/normalmissions", header, {c.row});
        const std::vector<Holder::EnemySpawnData> fakes =
            Holder::GetFakeData(ContentRow(rows[0], "Raw/normalmissions"));
        std::vector<int> enemies;
        for (const auto& fake : fakes) enemies.push_back(fake.enemyID);
        EXPECT_EQ(enemies, c.enemies);
    }
    const TSVData second = ContentRows("Raw/normalmissions", header, {cases[1].row});
    const Holder::EnemySpawnData fake =
        Holder::GetFakeData(ContentRow(second[0], "Raw/normalmissions")).front();
    // The maximum comes from enemy_quant_2, which is 2 in this row.
    EXPECT_EQ(fake.maximumInMission, 2);
    EXPECT_EQ(fake.spawns, (std::vector<int>{3, 4}));
    EXPECT_EQ(std::pair(fake.amountPerWaveMin, fake.amountPerWaveMax), std::pair(1, 2));
    // Group 1 holds 0.5, and there is no cooldown column for suffix 2, so the value stays at 0.
    EXPECT_FLOAT_EQ(fake.bonusReactionDelay, 0.0f) << "not the suffix-1 value";

    const TSVData third = ContentRows("Raw/normalmissions", header, {cases[2].row});
    // Index 1 is the third group: the skipped second group leaves no gap in the result.
    EXPECT_FLOAT_EQ(Holder::GetFakeData(ContentRow(third[0], "Raw/normalmissions"))[1].bonusAlertSpeed, 1.5f);
}

}  // namespace
