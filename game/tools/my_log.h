#pragma once
// The debug log of the development builds; it writes nothing in the game.

#include <string_view>

#include "engine/math/color.h"

class MyLog {
public:
    static void Log(std::string_view /*message*/, engine::Color /*colour*/) noexcept {}
};
