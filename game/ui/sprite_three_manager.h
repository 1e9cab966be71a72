#pragma once
// Sprite set 3 of the sprite manager's id maps: the energy-pack icons, the
// boost pack, the promotion badge and the daily-mission pictures. Found in
// the scene or made from the template "SpriteThreeManager".

#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "game/core/singleton.h"

class SpriteThreeManager final : public Singleton<SpriteThreeManager> {
public:  // sprites, set by the template
    // By energy pack variant.
    std::vector<std::shared_ptr<engine::Sprite>> energyIAP;
    std::shared_ptr<engine::Sprite> boostPack;
    std::shared_ptr<engine::Sprite> promoPercent;
    std::vector<std::shared_ptr<engine::Sprite>> dailyQuestImages;
};
