#include "content/code/mission/map_layout.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace content {

MapLayoutRecord LoadMapLayout(const std::filesystem::path& contentFolder, int level) {
    const std::filesystem::path file = contentFolder / "spawners" / ("map" + std::to_string(level) + ".json");
    std::ifstream in(file);
    if (!in) throw std::invalid_argument("no map layout " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    try {
        return engine::FromJson<MapLayoutRecord>(text.str(), engine::JsonReading::Strict);
    } catch (const engine::JsonError& error) {
        throw std::invalid_argument(file.string() + ": " + error.what());
    }
}

std::string MapSceneName(int level) {
    switch (level) {
        case 1:
            return "Map1Harbor";
        case 2:
            return "Map2City";
        case 3:
            return "Map3Desert";
        case 4:
            return "Map4Temple";
        case 5:
            return "Map5Base";
        case 100:
            return "MapUnderwater";
        default:
            return {};
    }
}

std::string SpawnerAssetName(int level) {
    return "MyEnemySpawners_map" + std::to_string(level);
}

}  // namespace content
