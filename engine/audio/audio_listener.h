#pragma once
// The ears of the scene, usually on the camera or on whatever carries the
// player's view. Nothing is mixed, so the listener holds no state beyond its
// object's pose and its enabled flag, which the game switches.

#include "engine/core/component.h"

namespace engine {

class AudioListener final : public Component {};

}  // namespace engine
