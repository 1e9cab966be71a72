/*
 * Turns a bool into display text or a 0/1 number through stateless static helpers.
 */
#pragma once

#include <string>

class BoolExtensions final {
public:
    [[nodiscard]] static std::string ToYesNoString(bool value) { return value ? "YES" : "NO"; }
    [[nodiscard]] static std::string ToBitString(bool value) { return value ? "1" : "0"; }
    [[nodiscard]] static int ToBit(bool value) noexcept { return value ? 1 : 0; }

    BoolExtensions() = delete;
};
