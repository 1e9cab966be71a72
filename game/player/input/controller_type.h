#pragma once
// The kinds of gamepad the detector tells apart; a configuration records the
// kind it was made for. Known to the gamepad detector as
// `MultiPadController::ControllerType`.

#include <string_view>

enum class ControllerType { None = 0, DorvikA = 1, HID = 2, Xbox = 3, DEBUG = 4, NotSet = 5 };

// The member's name ("HID"); "" for a value that is no member.
[[nodiscard]] constexpr std::string_view ControllerTypeName(ControllerType type) noexcept {
    switch (type) {
        case ControllerType::None:
            return "None";
        case ControllerType::DorvikA:
            return "DorvikA";
        case ControllerType::HID:
            return "HID";
        case ControllerType::Xbox:
            return "Xbox";
        case ControllerType::DEBUG:
            return "DEBUG";
        case ControllerType::NotSet:
            return "NotSet";
    }
    return "";
}
