#pragma once
// The game's actions and axes, and the physical axes they are bound to. An
// `InputAxis` member's name is the name under which the input settings define
// that axis ("Axis3"); readers pass the name to the gamepad input layer.

#include <array>
#include <string_view>

enum class GameInputKey {
    Back = 0,
    Accept = 1,
    Shoot = 2,
    Reload = 3,
    Zoom = 4,
    LifeDetection = 5,
    Pause = 6,
    ItemCrystal = 7,
    ItemGrenade = 8,
    ItemRecharger = 9,
    None = 10,
};

enum class GameInputAxis { AimX = 0, AimY = 1, Move = 2, Zoom = 3 };

// clang-format off
enum class InputAxis {
    Axis1 = 0, Axis2, Axis3, Axis4, Axis5, Axis6, Axis7, Axis8, Axis9, Axis10, Axis11, Axis12, Axis13, Axis14, Axis15,
};
// clang-format on

inline constexpr int kInputAxisCount = 15;

// "Axis1" ... "Axis15"; "" for a value that is no member.
[[nodiscard]] std::string_view InputAxisName(InputAxis axis) noexcept;
// "Back" ... "None"; "" for a value that is no member.
[[nodiscard]] std::string_view GameInputKeyName(GameInputKey key) noexcept;

// The actions that own a key for lookups, in lookup order: Reload is stored
// and saved but never found.
inline constexpr std::array<GameInputKey, 9> kLookupKeys{
    GameInputKey::Back,        GameInputKey::Accept,        GameInputKey::Shoot,
    GameInputKey::Zoom,        GameInputKey::LifeDetection, GameInputKey::Pause,
    GameInputKey::ItemCrystal, GameInputKey::ItemGrenade,   GameInputKey::ItemRecharger,
};
// The game axes in lookup order.
inline constexpr std::array<GameInputAxis, 4> kLookupAxes{GameInputAxis::AimX, GameInputAxis::AimY,
                                                          GameInputAxis::Zoom, GameInputAxis::Move};
