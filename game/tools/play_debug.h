#pragma once
// Editor-set data naming an animation to play on a legacy clip player while
// testing. No behaviour at run time.

#include <string>

#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

class PlayDebug final : public engine::Component {
public:
    engine::Ref<engine::Animation> anim;
    std::string animName;
};
