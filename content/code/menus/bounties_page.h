#pragma once
// The bounties page's and the profile panel's part of the menu scene: the
// card template "BountyCard" with its medal pictures, the page's card strip
// and controller (built when the menu initialises its pages), the profile
// panel's statistics labels and language switch, and the badges on the
// bottom bar's buttons.

#include <map>
#include <string>

namespace engine {
class GameObject;
}
class MainMenuController;

namespace content {

inline constexpr const char* kBountyCardTemplate = "BountyCard";

void RegisterBountyCardTemplate();
void BuildBountiesPage(MainMenuController& menu, const std::map<std::string, engine::GameObject*>& panels);

}  // namespace content
