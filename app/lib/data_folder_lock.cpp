/*
 * Wraps an flock in a move-only owner: Take opens and locks the file, and the returned object
 * holds the descriptor until destroyed, moved from or assigned over. A descriptor of -1 means
 * nothing is held.
 */
#include "app/lib/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/app/durable_file.h"

namespace hunt {

std::optional<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder,
                                                   std::string& problem) {
    const std::filesystem::path file = folder / kFileName;
    // Never through a link: the lock file is opened for writing.
    const int descriptor =
        ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, engine::kPrivateFileMode);
    if (descriptor < 0) {
        problem = "cannot open \"" + file.string() + "\": " + std::strerror(errno);
        return std::nullopt;
    }
    // With LOCK_NB a lock held elsewhere fails at once with EWOULDBLOCK; only an interrupted call
    // is retried.
    int locked = 0;
    do {
        locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // Built before the close, which may overwrite errno.
        problem = errno == EWOULDBLOCK
                      ? "another program is using it"
                      : std::string("cannot lock \"") + file.string() + "\": " + std::strerror(errno);
        ::close(descriptor);
        return std::nullopt;
    }
    return DataFolderLock(descriptor);
}

// The source is left at -1, so its destructor does not close the descriptor handed over.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    // Without this test, a self-move would close the descriptor and keep its stale number.
    if (this != &other) {
        if (descriptor >= 0) ::close(descriptor);
        descriptor = std::exchange(other.descriptor, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (descriptor >= 0) ::close(descriptor);  // closing lets go of the lock
}

}  // namespace hunt
