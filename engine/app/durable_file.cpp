#include "engine/app/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {
namespace {

std::string ErrnoText() {
    return std::error_code(errno, std::generic_category()).message();
}

bool WriteAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t count = ::write(descriptor, text.data(), text.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

}  // namespace

bool CreatePrivateFolders(const std::filesystem::path& folder, std::error_code& error) {
    error.clear();
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), kPrivateFolderMode) == 0 || errno == EEXIST) continue;
        error = std::error_code(errno, std::generic_category());
        return false;
    }
    // An existing file of that name is no folder.
    if (!std::filesystem::is_directory(folder, error)) {
        if (!error) error = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    return true;
}

std::string ReplaceFileDurably(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    // Whatever holds the temporary name goes first, and the new file is made
    // fresh, never through a link: a link planted there would otherwise have its
    // target outside the folder truncated and overwritten. Only the owner reads
    // it: the stored files hold the player's age and access tokens.
    ::unlink(temporary.c_str());
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateFileMode);
    if (descriptor < 0) return "cannot create \"" + temporary.string() + "\": " + ErrnoText();

    // Synced before the rename: otherwise the rename may reach the disk before
    // the data, and a power cut leaves an empty file under the target's name.
    std::string failure;
    if (!WriteAll(descriptor, text) || ::fsync(descriptor) != 0) {
        failure = "cannot write \"" + temporary.string() + "\": " + ErrnoText();
    }
    if (::close(descriptor) != 0 && failure.empty()) {
        failure = "cannot write \"" + temporary.string() + "\": " + ErrnoText();
    }
    if (failure.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) {
        failure = "cannot replace \"" + file.string() + "\": " + ErrnoText();
    }
    if (!failure.empty()) {
        ::unlink(temporary.c_str());
        return failure;
    }
    // The rename is an entry of the folder; syncing the folder keeps it across a power cut.
    // Best effort: the data itself is already safe in one of the two names.
    const int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

}  // namespace engine
