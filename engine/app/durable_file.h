#pragma once
// Replacing a file whole and durably, for the stored settings and for
// downloaded files: the text goes to "<file>.tmp" beside the target, is synced
// to the disk, then renamed over the target, and the folder is synced. At
// every moment the target is the old file or the new one; a crash, a power
// cut or a full disk never leaves half a file or an empty one.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Returns the failure, naming the path, or an empty text on success. On
// failure the target is as it was and the temporary file is gone.
[[nodiscard]] std::string ReplaceFileDurably(const std::filesystem::path& file, std::string_view text);

}  // namespace engine
