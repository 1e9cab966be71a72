/*
 * Chooses a button's background by its type from the four background sprites of the set.
 */
#include "game/ui/sprite_one_manager.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"SpriteOneManager", &SpriteOneManager::ResetForTesting};

std::shared_ptr<engine::Sprite> SpriteOneManager::GetButtonBG(Button::ButtonType type) const {
    switch (type) {
        case Button::ButtonType::Normal:
        case Button::ButtonType::Video:
            return yellowButtonBG;
        case Button::ButtonType::Green:
            return greenButtonBG;
        case Button::ButtonType::FB:
            return fbButtonBG;
        case Button::ButtonType::Twitter:
            return twitterButtonBG;
        case Button::ButtonType::Share:
            return nullptr;
    }
    // Reached by a value without a case above. Leaving out a default label lets compilers warn
    // when a new type is not handled.
    return nullptr;
}
