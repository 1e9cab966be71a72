#pragma once
// The buying side of the gun page: the gold and diamond price buttons with
// the import marker, the purchase popups, the import countdown and timers,
// the stats panel with its seven values, the upgrade bar and the skip catcher.

#include "engine/core/game_object.h"

class GunSelectionController;
class GunSelecionCameraController;

namespace content {

void BuildGunPurchase(GunSelectionController& page, GunSelecionCameraController& camera,
                      engine::GameObject& window);

}  // namespace content
