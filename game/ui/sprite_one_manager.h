#pragma once
// Sprite set 1 of the sprite manager's id maps: usable items, the water drop
// of the mission and boss popups and the button backgrounds. Found in the
// scene or made from the template "SpriteOneManager".

#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "game/core/singleton.h"
#include "game/ui/widgets/button.h"

class SpriteOneManager final : public Singleton<SpriteOneManager> {
public:
    // Normal and Video share the yellow background; Share and any other look have none.
    [[nodiscard]] std::shared_ptr<engine::Sprite> GetButtonBG(Button::ButtonType type) const;

public:  // sprites, set by the template
    std::vector<std::shared_ptr<engine::Sprite>> usableItems;
    std::shared_ptr<engine::Sprite> waterDrop;
    std::shared_ptr<engine::Sprite> waterDropBG;
    std::shared_ptr<engine::Sprite> yellowButtonBG;
    std::shared_ptr<engine::Sprite> greenButtonBG;
    std::shared_ptr<engine::Sprite> twitterButtonBG;
    std::shared_ptr<engine::Sprite> fbButtonBG;
};
