#include "engine/base/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace engine {
namespace {

class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& path) noexcept
        : descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    // Opening does not wait for a writer when the name is a pipe (it is then no regular file).
    OpenFile(const char* path, int flags) noexcept : descriptor(::open(path, flags)) {}
    ~OpenFile() {
        if (descriptor >= 0) ::close(descriptor);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    [[nodiscard]] bool IsOpen() const noexcept { return descriptor >= 0; }

    // The size the file has now; 0 when it does not say (a pipe, say).
    [[nodiscard]] std::size_t Size() const noexcept {
        struct stat status {};
        if (::fstat(descriptor, &status) != 0) return 0;
        return SizeOf(status);
    }
    [[nodiscard]] static std::size_t SizeOf(const struct stat& status) noexcept {
        if (!S_ISREG(status.st_mode) || status.st_size <= 0) return 0;
        return static_cast<std::size_t>(status.st_size);
    }
    [[nodiscard]] bool Status(struct stat& status) const noexcept {
        return ::fstat(descriptor, &status) == 0;
    }

    // Fills `count` bytes at `into`, short only at the file's end; the bytes
    // read, or -1 on a read error (a directory, say).
    [[nodiscard]] ::ssize_t Read(char* into, std::size_t count) const noexcept {
        std::size_t got = 0;
        while (got < count) {
            const ::ssize_t read = ReadOnce(into + got, count - got);
            if (read < 0) return -1;
            if (read == 0) break;
            got += static_cast<std::size_t>(read);
        }
        return static_cast<::ssize_t>(got);
    }
    // One read call, taken again only when a signal stopped it before any byte.
    [[nodiscard]] ::ssize_t ReadOnce(char* into, std::size_t count) const noexcept {
        for (;;) {
            const ::ssize_t read = ::read(descriptor, into, count);
            if (read >= 0 || errno != EINTR) return read;
        }
    }

private:
    int descriptor;
};

bool Fail(std::string& text) {
    text.clear();
    return false;
}

// The size it says and one byte more in one read: a file that ends where
// it said needs no second call to find its end. Anything else (a file still
// being written, one that shrank or does not tell its size, a read cut short)
// is read on until the system says there is no more.
bool ReadOpenFile(const OpenFile& file, std::size_t size, std::string& text) {
    text.resize(size + 1);
    const ::ssize_t first = file.ReadOnce(text.data(), text.size());
    if (first < 0) return Fail(text);
    std::size_t got = static_cast<std::size_t>(first);
    if (got == size) {
        text.resize(size);
        return true;
    }
    for (;;) {
        if (got == text.size()) text.resize(text.size() + std::max<std::size_t>(size, 4096));
        const ::ssize_t next = file.ReadOnce(text.data() + got, text.size() - got);
        if (next < 0) return Fail(text);
        if (next == 0) break;
        got += static_cast<std::size_t>(next);
    }
    text.resize(got);
    return true;
}

}  // namespace

bool ReadFileText(const std::filesystem::path& path, std::string& text) {
    const OpenFile file(path);
    if (!file.IsOpen()) return Fail(text);
    return ReadOpenFile(file, file.Size(), text);
}

// One open and one status call, where a look for the file before opening it
// cost a status call more for every file the start-up reads.
RegularFileRead ReadRegularFileText(const char* path, std::string& text) {
    const OpenFile file(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    const int openError = file.IsOpen() ? 0 : errno;
    struct stat status {};
    if (!file.IsOpen()) {
        // Nothing by that name: the usual miss of a search through the
        // extensions, told by the open itself without a status call.
        if (openError == ENOENT || openError == ENOTDIR) {
            Fail(text);
            return RegularFileRead::kNoSuchFile;
        }
        // There but closed to this program: a regular file that cannot be read.
        const bool isThere = ::stat(path, &status) == 0 && S_ISREG(status.st_mode);
        Fail(text);
        return isThere ? RegularFileRead::kUnreadable : RegularFileRead::kNoSuchFile;
    }
    if (!file.Status(status) || !S_ISREG(status.st_mode)) {
        Fail(text);
        return RegularFileRead::kNoSuchFile;
    }
    return ReadOpenFile(file, OpenFile::SizeOf(status), text) ? RegularFileRead::kRead
                                                              : RegularFileRead::kUnreadable;
}

bool ReadFileStart(const std::filesystem::path& path, std::size_t count, std::string& text) {
    const OpenFile file(path);
    if (!file.IsOpen()) return Fail(text);
    text.resize(count);
    const ::ssize_t got = file.Read(text.data(), count);
    if (got < 0) return Fail(text);
    text.resize(static_cast<std::size_t>(got));
    return true;
}

}  // namespace engine
