#pragma once
// A file's bytes read with the system's own calls: the start-up reads every
// content file at least once, and a file stream costs a buffer and a locale
// for each before the first byte.

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// The whole file into `text` (its storage reused), whatever follows the size
// it had when opened included; false, with `text` empty, when it cannot be
// opened or read.
bool ReadFileText(const std::filesystem::path& path, std::string& text);

// ReadFileText of a regular file: a name that is no regular file (nothing
// there, a folder, a pipe) is told apart from a file that cannot be read.
enum class RegularFileRead { kRead, kNoSuchFile, kUnreadable };
[[nodiscard]] RegularFileRead ReadRegularFileText(const char* path, std::string& text);

// At most the first `count` bytes, for a look at how a file starts; false as
// ReadFileText.
bool ReadFileStart(const std::filesystem::path& path, std::size_t count, std::string& text);

}  // namespace engine
