#pragma once
// The mesh ray-cast demos' palette, and the random opaque colour the demos
// paint hit objects with.

#include "engine/math/color.h"

class DRCColor final {
public:
    [[nodiscard]] static engine::Color RandomColor() noexcept;

public:  // the palette (red, green, blue, alpha)
    static constexpr engine::Color RedColor{0.84f, 0.45f, 0.41f, 1};
    static constexpr engine::Color BlueColor{0.2f, 0.54f, 0.66f, 1};
    static constexpr engine::Color GreenColor{0.41f, 0.645f, 0.39f, 1};
    static constexpr engine::Color Light_Red{0.86f, 0.29f, 0.14f, 1};
    static constexpr engine::Color Light_Blue{0, 0.7f, 0.86f, 1};
    static constexpr engine::Color Light_Green{0.5f, 0.75f, 0.28f, 1};
};
