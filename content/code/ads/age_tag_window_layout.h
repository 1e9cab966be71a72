#pragma once
// The age window of the first scene, laid out from "ui/age-tag-window.json":
// a screen canvas with the instruction and error lines, the day, month and
// year lists, the confirm button, the privacy link and the page it opens.
// Positions are canvas units from the screen's centre, y up.

#include <string_view>

namespace engine {
class GameObject;
}
class AgeTagWindowExample;

namespace content {

inline constexpr std::string_view kAgeTagWindowLayout = "ui/age-tag-window";

// The window, inactive, under `parent`. A missing or malformed layout throws
// std::runtime_error naming the file.
AgeTagWindowExample& BuildAgeTagWindow(engine::GameObject& parent);

}  // namespace content
