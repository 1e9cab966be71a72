#pragma once
// Sprite set 4 of the sprite manager's id maps: for now the gold- and
// diamond-pack icons. Found in the scene or made from the template
// "SpriteFourManager".

#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "game/core/singleton.h"

class SpriteFourManager final : public Singleton<SpriteFourManager> {
public:  // sprites, set by the template
    // By gold pack variant.
    std::vector<std::shared_ptr<engine::Sprite>> goldIAP;
    // By the index the sprite manager's diamond id map gives.
    std::vector<std::shared_ptr<engine::Sprite>> diamondIAP;
};
