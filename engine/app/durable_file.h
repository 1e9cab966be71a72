#pragma once
// Replacing a file whole and durably, for the stored settings and for
// downloaded files: the text goes to "<file>.tmp" beside the target, is synced
// to the disk, then renamed over the target, and the folder is synced. At
// every moment the target is the old file or the new one; a crash, a power
// cut or a full disk never leaves half a file or an empty one. The stored
// files and the folders made for them are the player's own: 0600 and 0700.

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

inline constexpr unsigned kPrivateFileMode = 0600;
inline constexpr unsigned kPrivateFolderMode = 0700;

// Makes the folder and every missing parent, each made 0700; a folder that
// exists keeps its mode. False, with the error, when it cannot be made or is
// not a folder.
bool CreatePrivateFolders(const std::filesystem::path& folder, std::error_code& error);

// Returns the failure, naming the path, or an empty text on success. On
// failure the target is as it was and the temporary file is gone.
[[nodiscard]] std::string ReplaceFileDurably(const std::filesystem::path& file, std::string_view text);

}  // namespace engine
