#include "content/code/mission/map_layout.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace content {
namespace {

std::filesystem::path LayoutFile(const std::filesystem::path& contentFolder, int level) {
    return contentFolder / "spawners" / ("map" + std::to_string(level) + ".json");
}

// The last layout read, with what its file looked like then.
struct CachedLayout {
    std::filesystem::path file;
    std::filesystem::file_time_type writeTime;
    std::uintmax_t size = 0;
    std::shared_ptr<const MapLayoutRecord> layout;
};

}  // namespace

MapLayoutRecord LoadMapLayout(const std::filesystem::path& contentFolder, int level) {
    const std::filesystem::path file = LayoutFile(contentFolder, level);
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

std::shared_ptr<const MapLayoutRecord> SharedMapLayout(const std::filesystem::path& contentFolder,
                                                       int level) {
    static CachedLayout cached;
    const std::filesystem::path file = LayoutFile(contentFolder, level);
    std::error_code error;
    const auto writeTime = std::filesystem::last_write_time(file, error);
    const auto size = error ? 0 : std::filesystem::file_size(file, error);
    if (!error && cached.layout && cached.file == file && cached.writeTime == writeTime &&
        cached.size == size)
        return cached.layout;
    auto layout = std::make_shared<const MapLayoutRecord>(LoadMapLayout(contentFolder, level));
    cached = error ? CachedLayout{} : CachedLayout{file, writeTime, size, layout};
    return layout;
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
