#pragma once
// The scroll bar under a menu strip: a track with its knob, two-way linked to
// the strip so the knob follows the strip and a finger on the knob rolls it.

#include <string>

#include "engine/math/vector3.h"

namespace engine {
class GameObject;
}  // namespace engine
class Roller;
class Slider;

namespace content {

// `width` is the knob's travel in the bar's local x, centred on `at`.
Slider& BuildRollerScrollBar(engine::GameObject& parent, Roller& strip, engine::Vector3 at, float width);

}  // namespace content
