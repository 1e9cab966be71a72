// The enemy tables: enemy kinds with their information text, and the
// enemies listed for each map.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/data/game_data_holder.h"
#include "tests/data/content_tables_test_support.h"

namespace {

using data_testing::ContentRows;
using data_testing::ErrorOf;

// Loads small enemy tables on top of the content fixture, with translations whose output reveals
// which text was chosen and with what arguments.
class EnemyTablesTest : public data_testing::ContentTablesTest {
protected:
    EnemyTablesTest() {
        // Texts that show their arguments, so that the text id and the arguments can be read back.
        folders.Resource("Raw/Translations - en.txt",
                         data_testing::TranslationTable({"missionBossDescription\tboth {0} {1}\t",
                                                         "missionBossDescription_length\tlength {0}\t",
                                                         "missionBossDescription_height\theight {0}\t"}));
        folders.Resource("Raw/language_characters.txt", "short_name\tunique_characters\nen\tabc");
    }
    static Enemy LoadOne(const char* header, const char* row) {
        GameDataHolder::LoadEnemies(ContentRows("Raw/enemies", header, {row}), GameDataHolder::enemies);
        return GameDataHolder::enemies.begin()->second;
    }
};

TEST_F(EnemyTablesTest, InformationTextFollowsTheSizesGiven) {
    struct Case {
        const char* name;
        const char* header;
        const char* row;
        const char* text;
    };
    // An empty cell and an absent column count alike as a size not given. With both sizes the
    // height is argument 0 and the length argument 1, so 2.5 and 7 give "both 2.5 7". With
    // neither, the length text is used and shows -1.
    const Case cases[] = {
        {"height and length", "id\theight\tlength", "1\t2.5\t7", "both 2.5 7"},
        {"no height", "id\theight\tlength", "1\t\t7", "length 7"},
        {"no length column", "id\theight", "1\t2.5", "height 2.5"},
        {"neither", "id\theight\tlength", "1\t\t", "length -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Enemy enemy = LoadOne(c.header, c.row);
        // Stops the test here on a null pointer, since the next line reads through it.
        ASSERT_NE(enemy.enemyInformaction, nullptr);
        EXPECT_EQ(enemy.enemyInformaction->text, c.text);
    }
}

TEST_F(EnemyTablesTest, CellsFillTheirFields) {
    struct Case {
        const char* name;
        const char* header;
        const char* row;
        std::function<void(const Enemy&)> check;
    };
    // A vector is taken only when it has exactly three parts: "1;2" and "1;2;3;4" leave the field
    // at zero and raise no error. A type may be given by member name or by number, so "Hunter" and
    // "1" mean the same.
    const Case cases[] = {
        {"three-part vector", "id\tpresentation_position", "1\t1;2;3",
         [](const Enemy& e) {
             EXPECT_EQ(e.presentationPosition, (engine::Vector3{1, 2, 3}));
         }},
        {"two-part vector stays zero", "id\tpresentation_rotation", "1\t1;2",
         [](const Enemy& e) {
             EXPECT_EQ(e.presentationRotation, (engine::Vector3{0, 0, 0}));
         }},
        {"four-part vector stays zero", "id\tpresentation_scale", "1\t1;2;3;4",
         [](const Enemy& e) {
             EXPECT_EQ(e.presentationScale, (engine::Vector3{0, 0, 0}));
         }},
        {"type by name", "id\ttype", "1\tHunter",
         [](const Enemy& e) { EXPECT_EQ(e.type, TypesOfEnemies::Hunter); }},
        {"type by number", "id\ttype", "1\t1",
         [](const Enemy& e) { EXPECT_EQ(e.type, TypesOfEnemies::Hunter); }},
        {"speeds and QTE", "id\tspeed_1\tspeed_2\tQTEDropSpeedMod", "1\t2.5\t8\t1.25",
         [](const Enemy& e) {
             EXPECT_FLOAT_EQ(e.normalSpeed, 2.5f);
             EXPECT_FLOAT_EQ(e.actionSpeed, 8.0f);
             EXPECT_FLOAT_EQ(e.qtePart2DropSpeedMod, 1.25f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(LoadOne(c.header, c.row));
    }
}

TEST_F(EnemyTablesTest, BadCellsNameTableLineAndColumn) {
    struct Case {
        const char* name;
        const char* header;
        const char* row;
        const char* error;
    };
    // Unlike a wrong number of parts, a part that is no number fails the load. Type names are
    // matched with their letter case, and a number such as 7 must belong to a member. An empty hp
    // cell is an error, though an empty height or length is not.
    const Case cases[] = {
        {"type in lower case", "id\ttype", "1\thunter",
         "Raw/enemies: line 3, column type: \"hunter\" names no member"},
        {"type of no member", "id\ttype", "1\t7", "column type"},
        {"vector part that is no number", "id\tpresentation_position", "1\t1;x;3",
         "column presentation_position"},
        {"empty health", "id\thp", "1\t", "column hp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The load throws before LoadOne reaches its return, so no enemy is read from the map.
        const std::string error = ErrorOf([&] { (void)LoadOne(c.header, c.row); });
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(EnemyTablesTest, MapsListTheirEnemies) {
    // "3;;5;" splits into 3, an empty piece, 5 and another empty piece, which leaves 3 and 5. Map
    // 2 has an empty cell and loads without an error.
    GameDataHolder::LoadEnemiesOnMap(ContentRows("Raw/enemiesonmap", "mapID\tenemies", {"1\t3;;5;", "2\t"}));
    EXPECT_EQ(GameDataHolder::enemiesOnMap[1], (std::vector<int>{3, 5})) << "empty pieces are skipped";
    EXPECT_TRUE(GameDataHolder::enemiesOnMap[2].empty());

    const std::string repeated = ErrorOf([] {
        GameDataHolder::LoadEnemiesOnMap(ContentRows("Raw/enemiesonmap", "enemies", {"1", "2"}));
    });
    EXPECT_NE(repeated.find("Raw/enemiesonmap: line 4, column mapID: the key -1"), std::string::npos)
        << repeated;
    // Empty pieces are skipped, but a piece that holds text must be a number.
    const std::string bad = ErrorOf([] {
        GameDataHolder::LoadEnemiesOnMap(ContentRows("Raw/enemiesonmap", "mapID\tenemies", {"1\t3;x"}));
    });
    EXPECT_NE(bad.find("column enemies"), std::string::npos) << bad;
}

// The list starts with map 100, goes on with the maps from 1 up to the latest tier and ends with
// map 5. An enemy is named once, where it first appears, and the order within a row is kept.
TEST_F(EnemyTablesTest, EnemyBundlesFollowTheUnlockedTiers) {
    GameDataHolder::LoadEnemiesOnMap(ContentRows("Raw/enemiesonmap", "mapID\tenemies",
                                                 {"100\t7;3", "1\t3;1", "2\t2", "3\t4", "4\t6", "5\t9"}));
    struct Case {
        const char* name;
        int latestTier;
        std::vector<std::string> bundles;
    };
    // For tier 2, map 100 gives 7 and 3, map 1 adds only 1 because 3 is already there, map 2 adds
    // 2 and map 5 adds 9. Tier 0 skips the numbered tiers but still ends with map 5. Tier 5
    // reaches map 5 as a tier too, yet enemy9 appears once.
    const Case cases[] = {
        {"tier 2",
         2,
         {"enemies/enemy7", "enemies/enemy3", "enemies/enemy1", "enemies/enemy2", "enemies/enemy9"}},
        {"no tier yet", 0, {"enemies/enemy7", "enemies/enemy3", "enemies/enemy9"}},
        {"every tier",
         5,
         {"enemies/enemy7", "enemies/enemy3", "enemies/enemy1", "enemies/enemy2", "enemies/enemy4",
          "enemies/enemy6", "enemies/enemy9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameDataHolder::GetEnemiesList(c.latestTier), c.bundles);
    }
    // This load replaces the earlier rows, so map 5 is gone. Tier 1 finds maps 100 and 1, then
    // fails on map 5, which is needed whatever the tier.
    GameDataHolder::LoadEnemiesOnMap(ContentRows("Raw/enemiesonmap", "mapID\tenemies", {"100\t7", "1\t3"}));
    const std::string error = ErrorOf([] { (void)GameDataHolder::GetEnemiesList(1); });
    EXPECT_NE(error.find("no row for map 5"), std::string::npos) << error;
}

}  // namespace
