/*
 * Turns axis and action values into names by using the enum value as a table index, so each table
 * must keep the order of its enum.
 */
#include "game/player/input/game_input_key.h"

namespace {

constexpr std::array<std::string_view, kInputAxisCount> kAxisNames{
    "Axis1", "Axis2",  "Axis3",  "Axis4",  "Axis5",  "Axis6",  "Axis7", "Axis8",
    "Axis9", "Axis10", "Axis11", "Axis12", "Axis13", "Axis14", "Axis15"};

constexpr std::array<std::string_view, 11> kKeyNames{"Back",        "Accept",        "Shoot", "Reload",
                                                     "Zoom",        "LifeDetection", "Pause", "ItemCrystal",
                                                     "ItemGrenade", "ItemRecharger", "None"};

}  // namespace

std::string_view InputAxisName(InputAxis axis) noexcept {
    // A negative value wraps to a huge std::size_t, so the single upper bound rejects it just as
    // it rejects 15.
    const auto index = static_cast<std::size_t>(axis);
    return index < kAxisNames.size() ? kAxisNames[index] : std::string_view();
}

std::string_view GameInputKeyName(GameInputKey key) noexcept {
    const auto index = static_cast<std::size_t>(key);
    return index < kKeyNames.size() ? kKeyNames[index] : std::string_view();
}
