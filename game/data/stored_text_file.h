#pragma once
// Writes a downloaded text into the persistent data folder so that it
// replaces an older copy whole or not at all: the text goes to a temporary
// file beside the target, synced to the disk, then renamed over it. A crash,
// a power cut or a full disk leaves the older copy as it was.

#include <filesystem>
#include <string_view>

// Throws std::runtime_error naming the path when the text cannot be written.
void StoreTextFile(const std::filesystem::path& path, std::string_view text);

// Names of stored files come from tables and downloads: only a plain name
// stays inside the data folder (an absolute name would replace the folder,
// "../" would leave it). Throws std::invalid_argument, with `who` and the name,
// for an empty name, ".", "..", or one holding a slash, a backslash or a NUL.
void RequirePlainFileName(std::string_view name, std::string_view who);
