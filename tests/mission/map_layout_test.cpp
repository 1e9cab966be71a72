#include "content/code/mission/map_layout.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "content/code/every_key.h"
#include "tests/engine/app/temp_folder.h"

namespace {

void WriteLayout(const std::filesystem::path& folder, int level, const std::string& terrainSize) {
    std::filesystem::create_directories(folder / "spawners");
    std::ofstream(folder / "spawners" / ("map" + std::to_string(level) + ".json"))
        << R"({"scene": "Map1Harbor", "level": )" << level << R"(, "terrainSize": )" << terrainSize
        << R"(, "terrainHeight": 0, "hills": 0, "underwater": false,)"
        << R"( "playerSpawns": [], "routes": [], "spawners": []})";
}

// The scene and its spawner asset share one parse; a file written since is
// read again rather than served stale.
TEST(MapLayoutTest, TheSharedLayoutIsParsedOnceUntilItsFileChanges) {
    const engine::testing::TempFolder folder;
    WriteLayout(folder.path(), 1, "900");
    const auto first = content::SharedMapLayout(folder.path(), 1);
    EXPECT_EQ(content::SharedMapLayout(folder.path(), 1), first);
    EXPECT_EQ(first->terrainSize, 900);

    WriteLayout(folder.path(), 2, "500");
    const auto other = content::SharedMapLayout(folder.path(), 2);
    EXPECT_EQ(other->level, 2);
    EXPECT_EQ(other->terrainSize, 500);

    WriteLayout(folder.path(), 2, "1200.5");  // a longer file
    const auto rewritten = content::SharedMapLayout(folder.path(), 2);
    EXPECT_NE(rewritten, other);
    EXPECT_EQ(rewritten->terrainSize, 1200.5f);
    EXPECT_EQ(other->terrainSize, 500) << "a layout handed out stays as it was";

    std::filesystem::remove(folder.path() / "spawners" / "map2.json");
    EXPECT_THROW(static_cast<void>(content::SharedMapLayout(folder.path(), 2)), std::invalid_argument);
}

// Read ahead on a worker, the layouts are what a read on the spot gives, and
// a file written after the read-ahead is not served from it.
TEST(MapLayoutTest, ALayoutReadAheadIsServedOnlyWhileItsFileIsUnchanged) {
    const engine::testing::TempFolder folder;
    WriteLayout(folder.path(), 3, "300");
    WriteLayout(folder.path(), 4, "400");
    content::PrefetchMapLayouts(folder.path());
    EXPECT_EQ(content::SharedMapLayout(folder.path(), 3)->terrainSize, 300);
    WriteLayout(folder.path(), 4, "4000");
    EXPECT_EQ(content::SharedMapLayout(folder.path(), 4)->terrainSize, 4000);
    EXPECT_THROW(static_cast<void>(content::SharedMapLayout(folder.path(), 5)), std::invalid_argument)
        << "a map without a file fails as without the read-ahead";
    WriteLayout(folder.path(), 5, "500");
    EXPECT_EQ(content::SharedMapLayout(folder.path(), 5)->terrainSize, 500);
}

// A layout of map 1 with every key, one route of points "a" and "b" and one
// spawner; the parts given are written in place (JSON texts).
std::string HoldingLayout(const std::string& scene, const std::string& level, const std::string& link,
                          const std::string& kind, const std::string& poolRoute) {
    const auto point = [](const std::string& name, const std::string& next) {
        return R"({"name": ")" + name + R"(", "position": [0, 0, 0], "idle": true, "stoppable": false,)" +
               R"( "next": [)" + next + R"(], "attack": []})";
    };
    return R"({"scene": )" + scene + R"(, "level": )" + level +
           R"(, "terrainSize": 900, "terrainHeight": 0, "hills": 0, "underwater": false,)"
           R"( "playerSpawns": [{"position": [0, 0, 0], "yaw": 0}], "routes": [{"id": 1, "minP0": 4,)"
           R"( "maxP0": 15, "minP1": 1, "maxP1": 5, "minSpeedMultiplier": 1, "maxSpeedMultiplier": 1,)"
           R"( "forceStartIndex": false, "startIndex": 0, "points": [)" +
           point("a", link) + ", " + point("b", "") + R"(], "attackPoints": []}],)" +
           R"( "spawners": [{"index": 0, "kind": )" + kind + R"(, "routes": [)" + poolRoute + "]}]}";
}

// The start check takes the layouts read ahead: a layout that does not hold,
// or a file that does not read (and so was not read ahead), fails it with the
// message a check without the read-ahead gives.
TEST(MapLayoutTest, TheCheckOfALayoutReadAheadFailsAsACheckOnTheSpot) {
    struct Case {
        const char* name;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"a layout without player spawn points",
         R"({"scene": "Map1Harbor", "level": 1, "terrainSize": 900, "terrainHeight": 0, "hills": 0,)"
         R"( "underwater": false, "playerSpawns": [], "routes": [], "spawners": []})"},
        {"a layout without its spawners",
         R"({"scene": "Map1Harbor", "level": 1, "terrainSize": 900, "terrainHeight": 0, "hills": 0,)"
         R"( "underwater": false, "playerSpawns": [], "routes": []})"},
        {"a text that is no JSON", R"({"scene": "Map1Harbor", "level": )"},
        {"the scene of another map", HoldingLayout(R"("Map2City")", "1", R"("b")", R"("normal")", "1")},
        {"the level of another map", HoldingLayout(R"("Map1Harbor")", "2", R"("b")", R"("normal")", "1")},
        {"a link to no point of the route",
         HoldingLayout(R"("Map1Harbor")", "1", R"("c")", R"("normal")", "1")},
        {"a spawner of no kind", HoldingLayout(R"("Map1Harbor")", "1", R"("b")", R"("rare")", "1")},
        {"a spawner naming no pool route",
         HoldingLayout(R"("Map1Harbor")", "1", R"("b")", R"("normal")", "2")},
    };
    const auto message = [](const std::filesystem::path& folder) {
        try {
            content::CheckMapLayout(folder, 1);
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
        return std::string("(no error)");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::testing::TempFolder onTheSpot;
        const engine::testing::TempFolder readAhead;
        for (const auto* folder : {&onTheSpot, &readAhead}) {
            std::filesystem::create_directories(folder->path() / "spawners");
            std::ofstream(folder->path() / "spawners" / "map1.json") << c.text;
        }
        const std::string expected = message(onTheSpot.path());
        ASSERT_NE(expected, "(no error)");
        content::PrefetchMapLayouts(readAhead.path());
        std::string got = message(readAhead.path());
        const std::string spot = onTheSpot.path().string();
        const std::string ahead = readAhead.path().string();
        for (std::size_t at = got.find(ahead); at != std::string::npos; at = got.find(ahead, at))
            got.replace(at, ahead.size(), spot);
        EXPECT_EQ(got, expected);
    }

    const engine::testing::TempFolder holding;
    std::filesystem::create_directories(holding.path() / "spawners");
    std::ofstream(holding.path() / "spawners" / "map1.json")
        << HoldingLayout(R"("Map1Harbor")", "1", R"("b")", R"("normal")", "1");
    content::PrefetchMapLayouts(holding.path());
    EXPECT_EQ(message(holding.path()), "(no error)") << "a layout that holds passes read ahead too";
}

// The read-ahead's verdict names the file as the read-ahead spelt its folder:
// a caller spelling the same folder otherwise gets the fault in its own words.
TEST(MapLayoutTest, ALayoutReadAheadFailsNamingTheFileAsTheCallerSpellsIt) {
    const engine::testing::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "spawners");
    std::ofstream(folder.path() / "spawners" / "map1.json")
        << HoldingLayout(R"("Map1Harbor")", "1", R"("b")", R"("normal")", "2");
    const std::filesystem::path plain = folder.path();
    const std::filesystem::path doubled = plain.parent_path().string() + "//" + plain.filename().string();
    ASSERT_EQ(doubled, plain) << "one folder, two spellings";
    content::PrefetchMapLayouts(doubled);
    try {
        content::CheckMapLayout(plain, 1);
        ADD_FAILURE() << "a spawner naming no pool route passed";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()),
                  (plain / "spawners" / "map1.json").string() + ": spawner 0: no pool route 2");
    }
}

// The shipped layouts are read straight from their text, and give what the
// document read gives: a layout the direct read declined would cost the start
// the whole document again.
TEST(MapLayoutTest, EveryShippedLayoutReadsStraightAsThroughTheDocument) {
    for (const int level : content::kMapLevels) {
        SCOPED_TRACE(level);
        std::ifstream in(content::DefaultContentFolder() / "spawners" /
                         ("map" + std::to_string(level) + ".json"));
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        content::MapLayoutRecord direct;
        ASSERT_TRUE(content::TryReadEveryKey(text, direct));
        const auto read = engine::FromJson<content::MapLayoutRecord>(text, engine::JsonReading::Strict);
        EXPECT_EQ(engine::ToJson(direct), engine::ToJson(read));
        EXPECT_EQ(engine::ToJson(content::LoadMapLayout(content::DefaultContentFolder(), level)),
                  engine::ToJson(read));
    }
}

}  // namespace
