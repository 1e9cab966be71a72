/*
 * Stores each kept run in a folder named by its index under the root, holding a copy of the data,
 * the record as JSON and a stamp. Keep writes all three, and Restore hands the data back only when
 * the stored stamp equals one computed afresh. Both therefore depend on Stamp giving the same text
 * for an unchanged program and scripts.
 */
#include "tests/app/chain_folders.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>

#include "game/data/text_file.h"
#include "tests/app/script_run_test.h"

namespace script_runs {
namespace fs = std::filesystem;

namespace {

constexpr const char* kStampFile = "stamp.txt";
constexpr const char* kRecordFile = "record.json";
constexpr const char* kDataFolder = "data";

// A folder copied whole; what was there before goes.
void Replace(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to.parent_path());
    fs::copy(from, to, fs::copy_options::recursive);
}

}  // namespace

std::optional<ChainFolders> ChainFolders::FromEnvironment() {
    const char* place = std::getenv("HUNT_FIXTURE_DIR");
    // An empty variable counts as unset.
    if (place == nullptr || *place == '\0') return std::nullopt;
    return ChainFolders(place);
}

void ChainFolders::Clear() const {
    fs::remove_all(root);
}

void ChainFolders::Keep(size_t index, const fs::path& dataFolder, const nlohmann::json& record) const {
    // Made beside its place and moved in whole, so that a reader never finds a
    // run half kept.
    const fs::path kept = root / std::to_string(index);
    const fs::path making = root / (std::to_string(index) + ".making");
    // Clears what an interrupted Keep may have left.
    fs::remove_all(making);
    Replace(dataFolder, making / kDataFolder);
    std::ofstream(making / kRecordFile) << record.dump();
    // Each temporary stream closes at the end of its statement, so both files are complete before
    // the rename.
    std::ofstream(making / kStampFile) << Stamp(index);
    // A rename cannot replace a folder that has contents, so the old one goes first.
    fs::remove_all(kept);
    fs::rename(making, kept);
}

std::optional<nlohmann::json> ChainFolders::Restore(size_t index, const fs::path& dataFolder) const {
    const fs::path kept = root / std::to_string(index);
    std::error_code missing;
    // A missing stamp and a differing one end alike, before dataFolder is touched.
    if (!fs::exists(kept / kStampFile, missing) || ReadTextFile(kept / kStampFile) != Stamp(index))
        return std::nullopt;
    Replace(kept / kDataFolder, dataFolder);
    return nlohmann::json::parse(ReadTextFile(kept / kRecordFile));
}

std::string ChainFolders::Stamp(size_t index) {
    std::ostringstream stamp;
    const fs::path program = fs::read_symlink("/proc/self/exe");
    stamp << program.string() << ' ' << fs::file_size(program) << ' '
          << fs::last_write_time(program).time_since_epoch().count() << '\n';
    // Index 2 covers runs 0 to 2, so editing run 1's script invalidates runs 1 and later but
    // leaves run 0 usable.
    for (size_t k = 0; k <= index && k < kMakeRunRuns; ++k) {
        const ChainRun& run = kMakeRun[k];
        const std::string script = ReadTextFile(fs::path(HUNT_SOURCE_DIR "/tests/app") / run.script);
        stamp << run.script << ' ' << run.seconds << ' ' << run.online << ' '
              << static_cast<int>(run.language) << ' ' << script.size() << ' '
              << std::hash<std::string>{}(script) << '\n';
    }
    return stamp.str();
}

}  // namespace script_runs
