#pragma once
// The player's control bindings and a few sound and prompt switches. The
// bindings are one `InputConfiguration`, set by the gamepad detector for the
// connected controller and changed key by key by the rebind window; every
// reader of gamepad input asks here for the key codes or axis names of an
// action. The music and sound switches live in the saved record, the prompt
// switch in the stored settings.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/input/key_code.h"
#include "game/core/event_delegate.h"
#include "game/player/input/input_configuration.h"

class Options {
public:
    class InputKeys {
    public:  // queries
        // The action's list; empty for Reload (stored and saved, never looked
        // up), None and any other value.
        [[nodiscard]] std::span<const engine::KeyCode> operator[](GameInputKey key) const noexcept;
        // The first action in lookup order (Back, Accept, Shoot, Zoom, ...) whose list holds the code.
        [[nodiscard]] std::optional<GameInputKey> GetGameKey(engine::KeyCode code) const noexcept;
        // The first game axis in the order AimX, AimY, Zoom, Move bound to it.
        [[nodiscard]] std::optional<GameInputAxis> GetGameAxis(InputAxis axis) const noexcept;
        [[nodiscard]] std::string GetSaveString() const;
        [[nodiscard]] std::string GetDebugString() const;

    public:  // commands
        // None for a text that is not a configuration.
        [[nodiscard]] static std::optional<InputConfiguration> FromString(std::string_view saveString);
        void Reset() noexcept {}

    public:  // state
        InputConfiguration configuration;
        int version = 1;
    };

public:  // bindings: queries
    // With gamepad play off: [Escape] for Back and nothing for any other action.
    [[nodiscard]] static std::span<const engine::KeyCode> GetKeys(GameInputKey key) noexcept;
    [[nodiscard]] static InputConfiguration GetConfiguration() { return inputKeys.configuration; }
    [[nodiscard]] static engine::KeyCode GetKeyKeyboard(GameInputKey key) noexcept;
    // The first gamepad button of the action's list; None when it has none.
    [[nodiscard]] static engine::KeyCode GetKeyJoystick(GameInputKey key) noexcept;
    [[nodiscard]] static bool IsKeyBound(engine::KeyCode code) noexcept;
    [[nodiscard]] static bool IsAxisBound(InputAxis inputAxis) noexcept;

public:  // bindings: commands
    // Raises onSetConfigurations, then saves.
    static void SetConfiguration(const InputConfiguration& configuration);
    // A code another action holds is exchanged with this action's key of the
    // same kind; Reload and None take no key.
    static void SetKeyKeyboard(GameInputKey key, engine::KeyCode code);
    static void SetKeyJoystick(GameInputKey key, engine::KeyCode code);
    static void SwapKeys(engine::KeyCode key1, engine::KeyCode key2);
    // An axis another game axis holds is exchanged; raises onSetConfigurations, never saves.
    static void SetAxis(GameInputAxis gameAxis, InputAxis inputAxis);
    static void SwapAxises(InputAxis axis1, std::optional<InputAxis> axis2);
    // Under "PadConfiguration" + controller type + controller name; nothing
    // while the saved record does not exist yet.
    static void Save();
    static void Reset() noexcept {}
    static void ResetInput() noexcept {}

public:  // switches
    [[nodiscard]] static bool musicOn();
    static void SetMusicOn(bool on);
    [[nodiscard]] static bool soundOn();
    static void SetSoundOn(bool on);
    [[nodiscard]] static bool dontaskOn();
    static void SetDontaskOn(bool on);  // stores and flushes at once
    [[nodiscard]] static bool Mute() noexcept { return mute; }
    static void SetMute(bool value);  // raises the music, then the sound volume event

    static void ResetForTesting();

public:                          // state
    static InputKeys inputKeys;  // defined out of line: a nested class is complete only there
    static inline EventExtensions::EventDelegate<> onSetConfigurations;
    static inline EventExtensions::EventDelegate<> MusicVolumeChangedEvent;
    static inline EventExtensions::EventDelegate<> SoundVolumeChangedEvent;
    static inline bool mute = false;

    Options() = delete;

private:
    static void SetKey(GameInputKey key, engine::KeyCode code, std::size_t slot);
};
