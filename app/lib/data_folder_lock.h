#pragma once
// One program to a data folder: two runs on one folder would both report
// their saves while only the last writer's record stays, so a credit one of
// them reported as saved would be gone. The lock is an flock on "hunt.lock"
// in the folder, held while the run lasts; the kernel lets go of it when the
// process ends however it ends, so a killed run leaves no stale lock.

#include <filesystem>
#include <optional>
#include <string>

namespace hunt {

class DataFolderLock final {
public:
    // The lock, or the reason it was not had (another program holds it, or the
    // lock file cannot be made) in `problem`.
    [[nodiscard]] static std::optional<DataFolderLock> Take(const std::filesystem::path& folder,
                                                            std::string& problem);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    static constexpr const char* kFileName = "hunt.lock";

private:
    explicit DataFolderLock(int descriptor) noexcept : descriptor(descriptor) {}

    int descriptor = -1;
};

}  // namespace hunt
