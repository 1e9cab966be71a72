#pragma once
// The daily features' part of the menu scene: the daily missions' menu start.

class MainMenuController;

namespace content {

// With `cardsOnFirstOpen` the daily missions page makes its cards after the
// first when it first opens.
void BuildDailyFeatures(MainMenuController& menu, bool cardsOnFirstOpen = false);

}  // namespace content
