#pragma once
// A projector casts its material onto the geometry in front of it (blob
// shadows). Recorded only: the game enables it and moves it.

#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {

class Projector final : public Component {
public:  // settings, recorded
    std::shared_ptr<Material> material;
};

}  // namespace engine
