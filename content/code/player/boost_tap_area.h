#pragma once
// The boost lesson's tap area on the HUD: one tap anywhere (or any key but
// the back key) moves the lesson from its explanation to the choice of a
// boost. It covers the HUD behind the buttons and stays off outside the lesson.

#include "engine/core/game_object.h"

class GameGUI;

namespace content {

void BuildBoostTapArea(engine::GameObject& hudRoot, GameGUI& hud);

}  // namespace content
