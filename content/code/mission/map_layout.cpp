#include "content/code/mission/map_layout.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

#include "content/code/every_key.h"
#include "content/code/mission/map_terrain.h"
#include "game/core/static_reset.h"

namespace content {
namespace {

std::filesystem::path LayoutFile(const std::filesystem::path& contentFolder, int level) {
    return contentFolder / "spawners" / ("map" + std::to_string(level) + ".json");
}

// How a layout's faults name its file.
std::string LayoutFileText(const std::filesystem::path& contentFolder, int level) {
    return LayoutFile(contentFolder, level).string() + ": ";
}

// Whether a layout holds as the map's scene and spawners use it: the first
// fault, worded as CheckMapLayout raises it, or none.
struct LayoutVerdict {
    bool isGiven = false;  // false: not judged yet
    std::string fault;     // empty: the layout holds
};

// The error of the first thing in `layout` the map's scene and spawners could not use.
void CheckLayoutRecord(const MapLayoutRecord& layout, int level, const std::string& file) {
    if (layout.scene != MapSceneName(level))
        throw std::invalid_argument(file + "the scene \"" + layout.scene + "\" where the map is \"" +
                                    MapSceneName(level) + "\"");
    if (layout.level != level)
        throw std::invalid_argument(file + "level " + std::to_string(layout.level) +
                                    " in the layout of map " + std::to_string(level));
    if (layout.playerSpawns.empty()) throw std::invalid_argument(file + "no player spawn point");
    for (const PlayerSpawnRecord& spawn : layout.playerSpawns) {
        if (spawn.position.size() != 3)
            throw std::invalid_argument(file + "a player spawn point without x, y, z");
    }
    if (layout.spawners.empty()) throw std::invalid_argument(file + "no spawner");
    CheckRouteLinks(layout.scene, layout.routes);
    for (const MapSpawnerRecord& spawner : layout.spawners) {
        const std::string where = file + "spawner " + std::to_string(spawner.index);
        if (spawner.index < 0) throw std::invalid_argument(where + ": a negative index");
        if (std::find(kSpawnerKinds.begin(), kSpawnerKinds.end(), spawner.kind) == kSpawnerKinds.end())
            throw std::invalid_argument(where + ": no spawner kind \"" + spawner.kind + "\"");
        for (const int poolRoute : spawner.routes) {
            if (poolRoute < 1 || poolRoute > static_cast<int>(layout.routes.size()))
                throw std::invalid_argument(where + ": no pool route " + std::to_string(poolRoute));
        }
    }
}

// The verdict on a layout; one that could not be judged (no memory) is left to the next look.
[[nodiscard]] LayoutVerdict JudgeLayout(const MapLayoutRecord& layout, int level, const std::string& file) {
    try {
        CheckLayoutRecord(layout, level, file);
        return {.isGiven = true, .fault = {}};
    } catch (const std::invalid_argument& fault) {
        return {.isGiven = true, .fault = fault.what()};
    } catch (const std::exception&) {
        return {};
    }
}

// A file's look when read: its modification time and size, from one status call.
struct FileLook {
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;
    std::int64_t size = 0;

    friend bool operator==(const FileLook&, const FileLook&) = default;
};

// A layout with what its file looked like when it was read: a file that
// looks otherwise now is read again. No layout: the file could not be read.
// The verdict, where given, is on this layout.
struct StampedLayout {
    std::filesystem::path file;
    FileLook look;
    std::shared_ptr<const MapLayoutRecord> layout;
    LayoutVerdict verdict;

    [[nodiscard]] bool Matches(const StampedLayout& now) const {
        return layout && file == now.file && look == now.look;
    }
};

// The stamp is taken before the read, so a file written during the read looks changed afterwards.
StampedLayout Stamp(const std::filesystem::path& file) {
    StampedLayout stamped;
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return stamped;
    stamped.look = {.seconds = status.st_mtim.tv_sec,
                    .nanoseconds = status.st_mtim.tv_nsec,
                    .size = static_cast<std::int64_t>(status.st_size)};
    stamped.file = file;
    return stamped;
}

// Judged where it is read: the records are still in this thread's cache, and
// the start's check then only hands on the verdict.
StampedLayout ReadStamped(const std::filesystem::path& contentFolder, int level) {
    StampedLayout stamped = Stamp(LayoutFile(contentFolder, level));
    if (stamped.file.empty()) return stamped;
    // A failed read is left as no layout: the map's build reads the file
    // again and raises the error itself.
    try {
        stamped.layout = std::make_shared<const MapLayoutRecord>(LoadMapLayout(contentFolder, level));
    } catch (const std::exception&) {
        stamped.layout.reset();
        return stamped;
    }
    stamped.verdict = JudgeLayout(*stamped.layout, level, LayoutFileText(contentFolder, level));
    return stamped;
}

// Every map's layout under one content folder, read on a worker thread in
// the order of kMapLevels (the tutorial's map first); each is handed over as
// soon as it is read and judged. Then the same worker builds each map's ground tree,
// which the map's build would otherwise make in its one frame.
class LayoutReadAhead {
public:
    explicit LayoutReadAhead(std::filesystem::path contentFolder)
        : thread([this, folder = std::move(contentFolder)] {
              std::array<std::shared_ptr<const MapLayoutRecord>, kMapLevels.size()> layouts;
              for (size_t i = 0; i < kMapLevels.size(); ++i) {
                  StampedLayout stamped = ReadStamped(folder, kMapLevels[i]);
                  layouts[i] = stamped.layout;
                  read[i].set_value(std::move(stamped));
              }
              for (const std::shared_ptr<const MapLayoutRecord>& layout : layouts) {
                  if (layout) KeepTerrainTree(*layout);
              }
          }) {}
    ~LayoutReadAhead() { thread.join(); }
    LayoutReadAhead(const LayoutReadAhead&) = delete;
    LayoutReadAhead& operator=(const LayoutReadAhead&) = delete;

    // Waits for that level's read when it is still under way; none for a level that is not a map's.
    [[nodiscard]] const StampedLayout* Find(int level) {
        for (size_t i = 0; i < kMapLevels.size(); ++i) {
            if (kMapLevels[i] == level) return &handed[i].get();
        }
        return nullptr;
    }

private:
    static std::array<std::shared_future<StampedLayout>, kMapLevels.size()> Futures(
        std::array<std::promise<StampedLayout>, kMapLevels.size()>& promises) {
        std::array<std::shared_future<StampedLayout>, kMapLevels.size()> futures;
        for (size_t i = 0; i < promises.size(); ++i) futures[i] = promises[i].get_future().share();
        return futures;
    }

    std::array<std::promise<StampedLayout>, kMapLevels.size()> read;
    std::array<std::shared_future<StampedLayout>, kMapLevels.size()> handed = Futures(read);
    std::thread thread;  // last: it starts once the promises are made
};

// Per content folder, for the process; main thread only.
std::map<std::filesystem::path, std::unique_ptr<LayoutReadAhead>>& ReadAheads() {
    static std::map<std::filesystem::path, std::unique_ptr<LayoutReadAhead>> readAheads;
    return readAheads;
}

// The layout SharedMapLayout handed out last; main thread only.
StampedLayout& LastShared() {
    static StampedLayout last;
    return last;
}

// A fresh process reads every layout again (each read-ahead finishes first).
const StaticReset kReset{"MapLayouts", [] {
                             ReadAheads().clear();
                             LastShared() = {};
                         }};

// The layout SharedMapLayout hands out, with its verdict where one was given.
StampedLayout SharedStamped(const std::filesystem::path& contentFolder, int level) {
    StampedLayout& cached = LastShared();
    StampedLayout now = Stamp(LayoutFile(contentFolder, level));
    if (cached.Matches(now)) return cached;
    if (const auto found = ReadAheads().find(contentFolder); found != ReadAheads().end()) {
        const StampedLayout* readAhead = found->second->Find(level);
        if (readAhead && readAhead->Matches(now)) {
            cached = *readAhead;
            return cached;
        }
    }
    now.layout = std::make_shared<const MapLayoutRecord>(LoadMapLayout(contentFolder, level));
    cached = now.file.empty() ? StampedLayout{} : now;
    return now;
}

}  // namespace

MapLayoutRecord LoadMapLayout(const std::filesystem::path& contentFolder, int level) {
    const std::filesystem::path file = LayoutFile(contentFolder, level);
    std::ifstream in(file);
    if (!in) throw std::invalid_argument("no map layout " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    MapLayoutRecord layout;
    if (TryReadEveryKey(text.view(), layout)) return layout;
    engine::Json document;
    try {
        layout = FromJsonKeeping<MapLayoutRecord>(text.view(), document);
    } catch (const engine::JsonError& error) {
        throw std::invalid_argument(file.string() + ": " + error.what());
    }
    RequireEveryKeyIn<MapLayoutRecord>(document, file.string());
    return layout;
}

void CheckMapLayout(const std::filesystem::path& contentFolder, int level) {
    // The read the maps' builds use: a layout read ahead is not parsed again
    // (and was judged as it was read), and a file that does not read is read
    // here, raising its error.
    const StampedLayout shared = SharedStamped(contentFolder, level);
    // The verdict words the file as the reader named it: a folder spelt
    // otherwise (the same folder) is judged again in the caller's words.
    const bool isInOwnWords = shared.file.native() == LayoutFile(contentFolder, level).native();
    if (!shared.verdict.isGiven || !isInOwnWords) {
        CheckLayoutRecord(*shared.layout, level, LayoutFileText(contentFolder, level));
    } else if (!shared.verdict.fault.empty()) {
        throw std::invalid_argument(shared.verdict.fault);
    }
}

void PrefetchMapLayouts(const std::filesystem::path& contentFolder) {
    auto& readAheads = ReadAheads();
    if (!readAheads.contains(contentFolder))
        readAheads.emplace(contentFolder, std::make_unique<LayoutReadAhead>(contentFolder));
}

std::shared_ptr<const MapLayoutRecord> SharedMapLayout(const std::filesystem::path& contentFolder,
                                                       int level) {
    return SharedStamped(contentFolder, level).layout;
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
