// Every shipped content file broken in turn, as an author or a damaged copy
// might leave it: deleted, emptied, and for JSON an empty object. The start
// check refuses each with exit 2 and a line naming the file, before the first
// scene; only files no start or mission reads may start without an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/lib/game_program.h"
#include "tests/app/program_run_test.h"
#include "tests/engine/app/linked_folder.h"

namespace {

namespace fs = std::filesystem;

using ContentBreakTest = ProgramRunTest;

// Files no start reads: the generators, the pack's notes, and the ads sample
// scene's own settings.
bool IsReadByTheGame(const fs::path& relative) {
    const std::string first = relative.begin()->string();
    if (first == "code" || first == "tools") return false;
    return relative != "README.md" && relative != "CMakeLists.txt";
}

std::vector<fs::path> ShippedFiles(const fs::path& pack) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(pack)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = entry.path().lexically_relative(pack);
        if (IsReadByTheGame(relative)) files.push_back(relative);
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct Break {
    const char* name;
    bool jsonOnly;
    const char* text;  // none: the file is deleted
};

const Break kBreaks[] = {
    {"deleted", false, nullptr},
    {"emptied", false, ""},
    {"an empty object", true, "{}"},
};

// Files no start or mission reads: the attack-area debug view's spawn tables
// (the view reports a missing one itself), the development bundle server's
// address, and the enemy routes of the route tools. Broken, they may be
// refused; else the start goes on without an error.
const std::set<std::string> kOptional = {
    "AssetBundleServerURL.txt", "Data/Bosses.txt",    "Data/Freelance1.txt", "Data/Freelance2.txt",
    "Data/Missions.txt",        "routes/canyon.json", "routes/forest.json",
};

TEST_F(ContentBreakTest, EveryShippedFileBrokenInTurnIsRefusedNamingItOrStartsSoundly) {
    const fs::path shipped = options.contentDir;
    int runs = 0;
    for (const fs::path& file : ShippedFiles(shipped)) {
        for (const Break& broken : kBreaks) {
            if (broken.jsonOnly && file.extension() != ".json") continue;
            const std::string name = file.generic_string() + ", " + broken.name;
            SCOPED_TRACE(name);
            const fs::path pack = folder.path() / ("pack" + std::to_string(runs++));
            engine::testing::LinkFolder(shipped, pack, file);
            if (broken.text != nullptr) std::ofstream(pack / file, std::ios::binary) << broken.text;
            NewProcess();
            log.Clear();
            options.contentDir = pack;
            options.dataDir = folder.path() / ("data" + std::to_string(runs));
            options.frames = 1;
            const int exit = hunt::RunGame(options);
            if (kOptional.contains(file.generic_string()) && exit == 0) {
                EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Entries().back().text;
                continue;
            }
            EXPECT_EQ(exit, 2) << (log.Entries().empty() ? "" : log.Entries().back().text);
            EXPECT_TRUE(log.Contains("[hunt] --content " + pack.string() + ": ")) << "refused as content";
            EXPECT_TRUE(log.Contains(file.generic_string())) << "names the file";
            EXPECT_FALSE(log.Contains("[MainLoader] start-up")) << "stopped before the first scene";
        }
    }
}

}  // namespace
