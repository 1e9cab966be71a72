#pragma once
// The maps' layouts as generated data (content/spawners/map<levelID>.json,
// written by content/tools/make_map_spawners.py from the mission tables): the
// player's spawn points, a pool of enemy routes, and the spawner list the
// missions index by their spawn id, each spawner naming the pool routes its
// route numbers 1, 2, ... stand for.

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/code/enemy/route_file.h"
#include "engine/base/json_fields.h"

namespace content {

inline constexpr std::array<int, 6> kMapLevels{1, 2, 3, 4, 5, 100};

struct PlayerSpawnRecord {
    std::vector<float> position;  // x, y, z
    float yaw = 0;                // degrees
};

// The kinds a spawner record names, each a spawner component of the map.
inline constexpr std::array<std::string_view, 4> kSpawnerKinds{"normal", "freelance", "daily1", "daily2"};

struct MapSpawnerRecord {
    int index = 0;            // the missions' spawn id
    std::string kind;         // "normal", "freelance", "daily1" or "daily2"
    std::vector<int> routes;  // entry k: the pool route of route number k + 1
};

struct MapLayoutRecord {
    std::string scene;
    int level = 0;
    float terrainSize = 0;    // metres across
    float terrainHeight = 0;  // of the flat terrain, or the sea floor
    float hills = 1;          // how high the rolling ground away from the stand rises, 1 = up to 6 units
    bool underwater = false;
    std::vector<PlayerSpawnRecord> playerSpawns;
    std::vector<NavRouteRecord> routes;
    std::vector<MapSpawnerRecord> spawners;
};

// Reads content/spawners/map<level>.json under the content folder; a bad file
// is an error naming it.
[[nodiscard]] MapLayoutRecord LoadMapLayout(const std::filesystem::path& contentFolder, int level);
// Reads the layout as the map's scene and spawners use it: the scene and level
// it names, its player spawn points, spawners and route links; a layout that
// does not hold is an error naming its file. Reads through SharedMapLayout, so
// a layout read ahead is not parsed again, nor checked again: the read-ahead
// judges each layout as it reads it, and this raises that verdict. Main
// thread only.
void CheckMapLayout(const std::filesystem::path& contentFolder, int level);
// Starts reading every map's layout under the content folder on a worker
// thread, once per folder, so that a map's build finds its layout parsed.
// Main thread only.
void PrefetchMapLayouts(const std::filesystem::path& contentFolder);
// LoadMapLayout for the map being built: the scene and its spawner asset both
// read the layout a few frames apart, and the file is parsed once for both,
// or not at all when prefetched. A file changed on disk since (time or size)
// is read again. Main thread only.
[[nodiscard]] std::shared_ptr<const MapLayoutRecord> SharedMapLayout(
    const std::filesystem::path& contentFolder, int level);
// "Map1Harbor" .. "Map5Base", "MapUnderwater" for level 100; empty for any other level.
[[nodiscard]] std::string MapSceneName(int level);
// "MyEnemySpawners_map" followed by the level id.
[[nodiscard]] std::string SpawnerAssetName(int level);

}  // namespace content

template <>
struct engine::JsonFields<content::PlayerSpawnRecord> {
    using R = content::PlayerSpawnRecord;
    static constexpr auto fields =
        std::make_tuple(engine::Field("position", &R::position), engine::Field("yaw", &R::yaw));
};

template <>
struct engine::JsonFields<content::MapSpawnerRecord> {
    using R = content::MapSpawnerRecord;
    static constexpr auto fields =
        std::make_tuple(engine::Field("index", &R::index), engine::Field("kind", &R::kind),
                        engine::Field("routes", &R::routes));
};

template <>
struct engine::JsonFields<content::MapLayoutRecord> {
    using R = content::MapLayoutRecord;
    static constexpr auto fields = std::make_tuple(
        engine::Field("scene", &R::scene), engine::Field("level", &R::level),
        engine::Field("terrainSize", &R::terrainSize), engine::Field("terrainHeight", &R::terrainHeight),
        engine::Field("hills", &R::hills), engine::Field("underwater", &R::underwater),
        engine::Field("playerSpawns", &R::playerSpawns), engine::Field("routes", &R::routes),
        engine::Field("spawners", &R::spawners));
};
