#pragma once
// The whole of a file in the file system as text, bytes as they are.

#include <filesystem>
#include <string>

// Throws std::runtime_error naming the path and the reason when the file
// cannot be opened or read. The file is closed on every path.
[[nodiscard]] std::string ReadTextFile(const std::filesystem::path& path);
