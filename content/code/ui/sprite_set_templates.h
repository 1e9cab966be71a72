#pragma once
// The pictures of the sprite sets beyond the shop-pack icons: the usable
// items and their id maps, the button backgrounds, the water drop, the boost
// pack, the promotion badge, the daily-mission pictures and the enemy marks.

class SpriteManager;
class SpriteThreeManager;
class SpriteFourManager;

namespace content {

// Filled into the templates of the same names; every copy shares the sprites.
void FillSpriteManager(SpriteManager& manager);
void FillSpriteThreeManager(SpriteThreeManager& set);
void FillSpriteFourManager(SpriteFourManager& set);

// "SpriteOneManager".
void RegisterSpriteOneTemplate();

}  // namespace content
