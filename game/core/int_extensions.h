#pragma once

#include <string>

#include "engine/base/culture.h"

class IntExtensions final {
public:
    // "N0" in the given number format: digit groups, no decimals. The game
    // passes Global's format, so 1234567 shows as "1 234 567".
    [[nodiscard]] static std::string ToStringCurrency(int value, const engine::NumberFormat& format);

    IntExtensions() = delete;
};
