#pragma once
// The badge beside a popup or shop button: a label on a background.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "game/data/string_icon_label.h"

class SignController final : public engine::Component {
public:  // set up with the scene object
    engine::Ref<StringIconLabel> text;
    engine::Ref<engine::SpriteRenderer> BG;
};
