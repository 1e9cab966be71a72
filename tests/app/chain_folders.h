#pragma once
// The folders the test of the whole `make run` chain leaves after each of its
// runs, kept so that the tests of the later runs start from the folder the run
// before their own left instead of playing the chain again. CTest names the
// place (HUNT_FIXTURE_DIR) and runs the chain's test before theirs. A kept
// folder serves only the test program that kept it, built as it was then,
// and the scripts as they were: a rebuilt program or an edited script plays
// the runs again.

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace script_runs {

class ChainFolders {
public:
    // The place CTest gives, or none when the tests run without it.
    [[nodiscard]] static std::optional<ChainFolders> FromEnvironment();

    // Forgets every kept folder: the chain is being played again.
    void Clear() const;
    // Keeps `dataFolder` and `record` as what run `index` of the chain leaves.
    void Keep(size_t index, const std::filesystem::path& dataFolder, const nlohmann::json& record) const;
    // Puts into `dataFolder` what run `index` left, and gives its record; none
    // when that run is not kept for this program and these scripts.
    [[nodiscard]] std::optional<nlohmann::json> Restore(size_t index,
                                                        const std::filesystem::path& dataFolder) const;

private:
    explicit ChainFolders(std::filesystem::path root) : root(std::move(root)) {}
    // What a kept run was made by: the program and each run up to it.
    [[nodiscard]] static std::string Stamp(size_t index);

    std::filesystem::path root;
};

}  // namespace script_runs
