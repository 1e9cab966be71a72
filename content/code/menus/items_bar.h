#pragma once
// The menu's items bar on its panel: the three owned counts on a shown part
// that is off until an item reward slides the bar in.

#include "engine/core/game_object.h"

namespace content {

// `panel` is the "itemsBar" panel, with its slide clips and their helper.
void BuildItemsBar(engine::GameObject& panel);

}  // namespace content
