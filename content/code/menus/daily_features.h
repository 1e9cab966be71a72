#pragma once
// The daily features' part of the menu scene: the daily missions' menu start.

class MainMenuController;

namespace content {

void BuildDailyFeatures(MainMenuController& menu);

}  // namespace content
