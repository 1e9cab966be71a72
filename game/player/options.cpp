/*
 * Answers which key codes and axes an action is bound to, and rebinds them by exchange when the
 * code or axis is already in use. The binding calls share the static inputKeys.configuration, and
 * the setters use its lookups to choose between a plain write and a swap. SetConfiguration
 * announces and saves, SetAxis only announces, and the key setters do neither, so a rebound key is
 * kept only once Save is called. The music and sound switches write the saved record first and
 * then fire muteSound, while mute lives in memory only.
 */
#include "game/player/options.h"

#include <algorithm>
#include <array>

#include "engine/app/prefs.h"
#include "engine/base/strings.h"
#include "game/core/global.h"
#include "game/core/list_extensions.h"
#include "game/core/static_reset.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/fx/sound_manager.h"
#include "game/player/input/multi_pad_controller.h"

namespace {

constexpr std::string_view kDontAskKey = "dontAskMe1";
// GetKeys returns a span over this array, so it must outlive the call.
constexpr std::array<engine::KeyCode, 1> kBackWithoutPad{engine::KeyCode::Escape};
// Positions within an action's key list: the keyboard key comes first, the gamepad key second.
constexpr std::size_t kKeyboardSlot = 0;
constexpr std::size_t kGamepadSlot = 1;

[[nodiscard]] bool IsGamepadKey(engine::KeyCode code) {
    return engine::Contains(engine::KeyCodeName(code), "Joystick");
}

// Lists read from a saved text may be short; a write to a missing position
// grows the list with "no key" rather than running past its end.
engine::KeyCode& SlotOf(KeyList& list, std::size_t slot) {
    // An empty list asked for slot 1 grows to two entries, both None.
    if (list.size() <= slot) list.resize(slot + 1, engine::KeyCode::None);
    return list[slot];
}

[[nodiscard]] KeyList* LookupList(GameInputKey key) {
    // Reload is refused here, so SetKey cannot rebind it. GetKeyKeyboard and GetKeyJoystick ask
    // KeysOf directly and make no such exception.
    if (key == GameInputKey::Reload) return nullptr;
    return Options::inputKeys.configuration.KeysOf(key);
}

const StaticReset kReset{"Options", &Options::ResetForTesting};

}  // namespace

Options::InputKeys Options::inputKeys;

// --- InputKeys ---

std::span<const engine::KeyCode> Options::InputKeys::operator[](GameInputKey key) const noexcept {
    // The result is a view of the stored list, not a copy, so it should not be held across a
    // rebind or a new configuration.
    if (key == GameInputKey::Reload) return {};
    const KeyList* list = configuration.KeysOf(key);
    return list != nullptr ? std::span<const engine::KeyCode>(*list) : std::span<const engine::KeyCode>();
}

std::optional<GameInputKey> Options::InputKeys::GetGameKey(engine::KeyCode code) const noexcept {
    for (GameInputKey key : kLookupKeys) {
        const auto list = (*this)[key];
        if (std::find(list.begin(), list.end(), code) != list.end()) return key;
    }
    return std::nullopt;
}

std::optional<GameInputAxis> Options::InputKeys::GetGameAxis(InputAxis axis) const noexcept {
    for (GameInputAxis gameAxis : kLookupAxes) {
        if (configuration.GetInputAxis(gameAxis) == axis) return gameAxis;
    }
    return std::nullopt;
}

std::string Options::InputKeys::GetSaveString() const {
    return engine::ToJson(configuration);
}

std::optional<InputConfiguration> Options::InputKeys::FromString(std::string_view saveString) {
    // Only parses the text; the current bindings stay as they are until the result is given to
    // SetConfiguration.
    return engine::TryFromJson<InputConfiguration>(saveString, engine::JsonReading::Strict);
}

std::string Options::InputKeys::GetDebugString() const {
    std::string text;
    // Counts from 0 up to and including None, so it relies on the enum's values being consecutive.
    // Reload is printed too, since KeysOf is asked instead of the lookup operator.
    for (int value = 0; value <= static_cast<int>(GameInputKey::None); ++value) {
        const auto key = static_cast<GameInputKey>(value);
        const KeyList* list = configuration.KeysOf(key);
        text += GameInputKeyName(key);
        text += " - ";
        text +=
            ListExtensions::ToPrintableString(list != nullptr ? *list : KeyList{},
                                              [](engine::KeyCode code) { return engine::KeyCodeName(code); });
        text += " \n";
    }
    text += InputAxisName(configuration.gunAimXAxis);
    text += "\n";
    text += InputAxisName(configuration.gunAimYAxis);
    text += "\n";
    return text;
}

// --- bindings ---

std::span<const engine::KeyCode> Options::GetKeys(GameInputKey key) noexcept {
    if (Global::gamePadEnabled) {
        // Until a pad's configuration is loaded (none is without a pad) nothing
        // is bound, and the phone's back key must still work.
        const std::span<const engine::KeyCode> bound = inputKeys[key];
        if (bound.empty() && key == GameInputKey::Back) return kBackWithoutPad;
        return bound;
    }
    if (key == GameInputKey::Back) return kBackWithoutPad;
    return {};
}

engine::KeyCode Options::GetKeyKeyboard(GameInputKey key) noexcept {
    const KeyList* list = inputKeys.configuration.KeysOf(key);
    return list != nullptr && !list->empty() ? list->front() : engine::KeyCode::None;
}

engine::KeyCode Options::GetKeyJoystick(GameInputKey key) noexcept {
    const KeyList* list = inputKeys.configuration.KeysOf(key);
    if (list == nullptr) return engine::KeyCode::None;
    // Searches by the code's name rather than reading the gamepad slot, so a gamepad button stored
    // in the first position is found as well.
    const auto found = std::find_if(list->begin(), list->end(), IsGamepadKey);
    return found != list->end() ? *found : engine::KeyCode::None;
}

bool Options::IsKeyBound(engine::KeyCode code) noexcept {
    return inputKeys.GetGameKey(code).has_value();
}

bool Options::IsAxisBound(InputAxis inputAxis) noexcept {
    return inputKeys.GetGameAxis(inputAxis).has_value();
}

void Options::SetConfiguration(const InputConfiguration& configuration) {
    inputKeys.configuration = configuration;
    // The new bindings are in place before listeners run, and saving comes last, so a change a
    // listener makes to them is saved too.
    onSetConfigurations.Fire();
    Save();
}

void Options::SetKeyKeyboard(GameInputKey key, engine::KeyCode code) {
    SetKey(key, code, kKeyboardSlot);
}

void Options::SetKeyJoystick(GameInputKey key, engine::KeyCode code) {
    SetKey(key, code, kGamepadSlot);
}

void Options::SetKey(GameInputKey key, engine::KeyCode code, std::size_t slot) {
    KeyList* list = LookupList(key);
    if (list == nullptr) return;
    // With Shoot on [Space, JoystickButton0] and Zoom on [Z, JoystickButton1], giving Shoot
    // JoystickButton1 finds Zoom as the holder, reads both gamepad slots and swaps them. Zoom ends
    // with JoystickButton0, and the keyboard keys Space and Z stay where they were.
    if (IsKeyBound(code)) {
        // The two actions' keys of this kind are exchanged, whichever kind the
        // code itself sits at in the other action's list.
        if (const auto other = inputKeys.GetGameKey(code)) {
            // The dereference relies on GetGameKey: it names an action only when the code was
            // found in its list, which rules out Reload and actions without a list.
            const engine::KeyCode held = SlotOf(*LookupList(*other), slot);
            const engine::KeyCode own = SlotOf(*list, slot);
            SwapKeys(held, own);
        }
        return;
    }
    SlotOf(*list, slot) = code;
}

void Options::SwapKeys(engine::KeyCode key1, engine::KeyCode key2) {
    // Both actions are looked up before either list is written, because the first write would
    // change what the second lookup finds.
    const auto a = inputKeys.GetGameKey(key1);
    const auto b = inputKeys.GetGameKey(key2);
    if (!a || !b) return;
    KeyList& listA = *LookupList(*a);
    KeyList& listB = *LookupList(*b);
    // The slot is chosen by where key1 sits in its own list and is then used for both lists.
    const std::size_t slot = SlotOf(listA, kKeyboardSlot) == key1 ? kKeyboardSlot : kGamepadSlot;
    SlotOf(listA, slot) = key2;
    SlotOf(listB, slot) = key1;
}

void Options::SetAxis(GameInputAxis gameAxis, InputAxis inputAxis) {
    InputConfiguration& configuration = inputKeys.configuration;
    // With AimX on axis P and AimY on axis Q, setting AimX to Q leaves AimX on Q and AimY on P. An
    // axis nobody holds is simply written.
    if (IsAxisBound(inputAxis)) {
        if (const auto other = inputKeys.GetGameAxis(inputAxis))
            SwapAxises(configuration.GetInputAxis(gameAxis), configuration.GetInputAxis(*other));
    } else {
        configuration.SetInputAxis(gameAxis, inputAxis);
    }
    onSetConfigurations.Fire();
}

void Options::SwapAxises(InputAxis axis1, std::optional<InputAxis> axis2) {
    if (!axis2) return;
    // Found before writing: after the first write both game axes hold axis2, and a lookup could
    // then name the wrong one.
    const auto ga = inputKeys.GetGameAxis(axis1);
    const auto gb = inputKeys.GetGameAxis(*axis2);
    if (!ga || !gb) return;
    inputKeys.configuration.SetInputAxis(*ga, *axis2);
    inputKeys.configuration.SetInputAxis(*gb, axis1);
}

void Options::Save() {
    if (!PlayerPrefsController::prefsContainer) return;
    // Type and name are part of the key, so bindings are stored per controller rather than once
    // for the player.
    std::string key = "PadConfiguration";
    key += ControllerTypeName(MultiPadController::controllerType);
    key += MultiPadController::controllerName;
    PlayerData::prefs().SavePadConfiguration(key, inputKeys.GetSaveString());
}

// --- switches ---

// Before the saved record is read (the first scene, the sound players of a
// template built early) the switches answer as a new player's record does: on.
bool Options::musicOn() {
    const auto& record = PlayerPrefsController::prefsContainer;
    return record ? record->musicEnabled : true;
}

void Options::SetMusicOn(bool on) {
    PlayerData::prefs().musicEnabled = on;
    PlayerData::Save();
    // Fired after the record has changed, so a listener that asks musicOn gets the new value. The
    // sound switch raises this same event.
    SoundManager::muteSound.Fire();
}

bool Options::soundOn() {
    const auto& record = PlayerPrefsController::prefsContainer;
    return record ? record->soundEnabled : true;
}

void Options::SetSoundOn(bool on) {
    PlayerData::prefs().soundEnabled = on;
    PlayerData::Save();
    SoundManager::muteSound.Fire();
}

bool Options::dontaskOn() {
    // A setting never stored reads as 0, which means off.
    return engine::Prefs::GetInt(kDontAskKey, 0) != 0;
}

void Options::SetDontaskOn(bool on) {
    engine::Prefs::SetInt(kDontAskKey, on ? 1 : 0);
    engine::Prefs::Save();
}

void Options::SetMute(bool value) {
    // Set before the events, so a handler that reads Mute sees the new value. They fire even when
    // the value has not changed.
    mute = value;
    MusicVolumeChangedEvent.Fire();
    SoundVolumeChangedEvent.Fire();
}

void Options::ResetForTesting() {
    inputKeys = InputKeys{};
    // Listeners are dropped without being called and must subscribe again. The stored switches are
    // not touched.
    onSetConfigurations.Clear();
    MusicVolumeChangedEvent.Clear();
    SoundVolumeChangedEvent.Clear();
    mute = false;
}
