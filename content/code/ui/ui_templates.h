#pragma once
// The templates of the UI's persistent managers and sprite sets.

namespace content {

// "SpriteManager" with its id maps, and the sprite sets "SpriteThreeManager"
// and "SpriteFourManager" holding one icon per shop-pack variant the shop
// table and the special offers name (gold and diamond 0 to 6, energy 0 to 2).
void RegisterUiTemplates();

}  // namespace content
