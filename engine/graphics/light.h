#pragma once
// A light, recorded: nothing is lit. The game switches lights on and off
// (Component::SetEnabled) and places them; shaders read their positions
// through global values the game sets itself.

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace engine {

// Numbered as the engine stores them in scene data.
enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light final : public Component {
public:  // settings, recorded
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;      // world units, point and spot lights
    float spotAngle = 30;  // degrees, the full cone
    LightShadows shadows = LightShadows::None;
};

}  // namespace engine
