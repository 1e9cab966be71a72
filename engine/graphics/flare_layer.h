#pragma once
// The lens-flare layer of a camera: while enabled, the camera would draw lens
// flares. Recorded only; the game switches it off around off-screen renders.

#include "engine/core/component.h"

namespace engine {

class FlareLayer final : public Component {};

}  // namespace engine
