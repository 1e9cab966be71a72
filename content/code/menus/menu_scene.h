#pragma once
// The menu scene "MenuNEW", built from "ui/menu-panels.json" and
// "ui/menu-layout.json" under the content root.

#include <string>
#include <vector>

namespace content {

// The animated panels the panel file lists, in its order. Bad content throws
// std::runtime_error naming the file.
[[nodiscard]] std::vector<std::string> MenuPanelNames();
// The panel file as the scene's build reads it: at least one panel, and every
// clip a panel slides with among the file's clips. Throws naming the file.
void CheckMenuPanels();
// Both files read and every button of the layout is placed on a panel the
// panel file lists: what the scene's build would otherwise find only when the
// menu first opens. Throws std::runtime_error naming the file.
void CheckMenuFiles();

}  // namespace content
