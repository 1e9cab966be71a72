#pragma once
// The card of the enemy under the crosshair on the HUD: the kind's icon, the
// name and a health bar that keeps its place on the HUD.

#include "engine/core/game_object.h"

class EnemyGUIInfo;

namespace content {

EnemyGUIInfo& BuildEnemyCard(engine::GameObject& hudRoot);

}  // namespace content
