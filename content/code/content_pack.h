#pragma once
// The default content pack: registers every scene and template the game
// loads by name and points the engine's resources at the shipped files.

#include <filesystem>

namespace content {

// The folder of the shipped resources (tables, translations, configurations).
[[nodiscard]] std::filesystem::path DefaultContentFolder();

// The scene the program opens first.
inline constexpr const char* kFirstScene = "Boot";

void RegisterContent(const std::filesystem::path& folder = DefaultContentFolder());

}  // namespace content
