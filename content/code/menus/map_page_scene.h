#pragma once
// The map page's part of the menu scene: the page object, the page machine's
// map slots, and the page's arrows and play button.

#include <map>
#include <string>

namespace engine {
class GameObject;
}
class BasicButton;

// The layout's buttons that call a page's own control, by their names.
using ButtonsByName = std::map<std::string, BasicButton*>;

void BuildMapPage(engine::GameObject& mapMainWindow, engine::GameObject& mapPaginator);
// "MapPrevBtn" and "MapNextBtn" page the tiers, "MapPlayBtn" launches the
// selected mode's mission; a name the layout lacks is bad content.
void WireMapPageButtons(const ButtonsByName& buttons);
