#pragma once
// The menu scene "MenuNEW", built from "ui/menu-panels.json" and
// "ui/menu-layout.json" under the content root.

#include <string>
#include <vector>

namespace content {

// The animated panels the panel file lists, in its order. Bad content throws
// std::runtime_error naming the file.
[[nodiscard]] std::vector<std::string> MenuPanelNames();

}  // namespace content
