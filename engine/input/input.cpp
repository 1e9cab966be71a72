/*
 * Answers the game's input queries from the shared InputState, which each call fetches afresh.
 * Key, mouse button and virtual button queries all end in ReadKey, which pairs the present state
 * with the previous frame's; the Down and Up queries compare the two. Axis queries look the name
 * up in the settings and use its index into the state's arrays. ResetInputAxes raises a suppressed
 * flag that makes keys, buttons and axes read as idle, while touches, pointer position and typed
 * text still come through.
 */
#include "engine/input/input.h"

#include <stdexcept>

#include "engine/input/axis_settings.h"
#include "engine/input/input_state.h"

namespace engine {
namespace {

KeyCode KeyNamed(std::string_view name) {
    const std::optional<KeyCode> key = KeyCodeFromInputName(name);
    if (!key) throw std::invalid_argument("Input Key named: " + std::string(name) + " is unknown");
    return *key;
}

// The kind only words the error message: buttons and axes share one table, so a button query
// accepts an axis name too.
size_t AxisNamed(std::string_view name, const char* kind) {
    const int index = FindInputAxis(name);
    if (index < 0)
        throw std::invalid_argument(std::string("Input ") + kind + " " + std::string(name) +
                                    " is not set up");
    return static_cast<size_t>(index);
}

// The key as it reads now and as it read at the end of the previous frame;
// both released while input is reset.
struct KeyReading {
    bool now = false;
    bool before = false;
};

KeyReading ReadKey(KeyCode key) {
    const std::shared_ptr<InputState> state = InputState::Current();
    // Both readings are false here, so a reset yields neither a Down nor an Up, even for a key
    // that was held.
    if (!state || state->suppressed) return {};
    return {state->IsHeld(key), state->WasHeld(key)};
}

// Merges the two positive keys before any edge is taken. If Space is held and the alternative goes
// down, before is already true and no second Down is reported; Up comes once both are released.
// Negative keys are not consulted.
KeyReading ReadButton(std::string_view name) {
    const AxisSettings& axis = InputAxisSettings()[AxisNamed(name, "Button")];
    const KeyReading positive = ReadKey(axis.positive);
    const KeyReading alternative = ReadKey(axis.altPositive);
    return {positive.now || alternative.now, positive.before || alternative.before};
}

}  // namespace

// ---- touches ----

int Input::touchCount() {
    return static_cast<int>(touches().size());
}

Touch Input::GetTouch(int index) {
    const std::span<const Touch> all = touches();
    // The sign is tested first, since a negative index cast to size_t would become a huge number.
    if (index < 0 || static_cast<size_t>(index) >= all.size())
        throw std::out_of_range("Index out of bounds.");
    return all[static_cast<size_t>(index)];
}

std::span<const Touch> Input::touches() {
    const std::shared_ptr<InputState> state = InputState::Current();
    // The engine's system keeps the state alive for as long as the engine runs.
    return state ? std::span<const Touch>(state->touches) : std::span<const Touch>();
}

bool Input::multiTouchEnabled() {
    const std::shared_ptr<InputState> state = InputState::Current();
    // Without a state this reports the default, which is on.
    return !state || state->multiTouchEnabled;
}

void Input::SetMultiTouchEnabled(bool value) {
    InputState::Ensure().multiTouchEnabled = value;
}

// ---- mouse ----

Vector3 Input::mousePosition() {
    const std::shared_ptr<InputState> state = InputState::Current();
    return state ? Vector3(state->mouse.x, state->mouse.y, 0) : Vector3::zero();
}

bool Input::GetMouseButton(int button) {
    // Mouse buttons are ordinary key codes, so they share the key path and its suppression.
    return GetKey(MouseButton(button));
}
bool Input::GetMouseButtonDown(int button) {
    return GetKeyDown(MouseButton(button));
}
bool Input::GetMouseButtonUp(int button) {
    return GetKeyUp(MouseButton(button));
}

// ---- keys ----

bool Input::GetKey(KeyCode key) {
    return ReadKey(key).now;
}

bool Input::GetKeyDown(KeyCode key) {
    const KeyReading reading = ReadKey(key);
    // An edge exists when the two frames differ: held now but not before is Down, the opposite is
    // Up.
    return reading.now && !reading.before;
}

bool Input::GetKeyUp(KeyCode key) {
    const KeyReading reading = ReadKey(key);
    return !reading.now && reading.before;
}

bool Input::GetKey(std::string_view name) {
    return GetKey(KeyNamed(name));
}
bool Input::GetKeyDown(std::string_view name) {
    return GetKeyDown(KeyNamed(name));
}
bool Input::GetKeyUp(std::string_view name) {
    return GetKeyUp(KeyNamed(name));
}

bool Input::anyKey() {
    const std::shared_ptr<InputState> state = InputState::Current();
    return state && !state->suppressed && state->AnyHeld();
}

bool Input::anyKeyDown() {
    const std::shared_ptr<InputState> state = InputState::Current();
    return state && !state->suppressed && state->AnyWentDown();
}

// ---- axes and buttons ----

float Input::GetAxis(std::string_view name) {
    // The name is resolved before the state is looked at, so an unknown name throws even when no
    // state exists or input is suppressed.
    const size_t index = AxisNamed(name, "Axis");
    const std::shared_ptr<InputState> state = InputState::Current();
    // The arrays are indexed by position in the settings table, so their order and size must match
    // it.
    return state && !state->suppressed ? state->axisValue[index] : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) {
    const size_t index = AxisNamed(name, "Axis");
    const std::shared_ptr<InputState> state = InputState::Current();
    return state && !state->suppressed ? state->axisRaw[index] : 0.0f;
}

bool Input::GetButton(std::string_view name) {
    return ReadButton(name).now;
}

bool Input::GetButtonDown(std::string_view name) {
    const KeyReading reading = ReadButton(name);
    return reading.now && !reading.before;
}

bool Input::GetButtonUp(std::string_view name) {
    const KeyReading reading = ReadButton(name);
    return !reading.now && reading.before;
}

void Input::ResetInputAxes() {
    const std::shared_ptr<InputState> state = InputState::Current();
    if (!state) return;
    // The flag below already makes the getters return 0; clearing the stored levels as well means
    // that no old value reappears when the flag is lowered.
    std::fill(state->axisValue.begin(), state->axisValue.end(), 0.0f);
    std::fill(state->axisRaw.begin(), state->axisRaw.end(), 0.0f);
    state->suppressed = true;
}

// ---- devices ----

std::vector<std::string> Input::GetJoystickNames() {
    const std::shared_ptr<InputState> state = InputState::Current();
    return state ? state->joystickNames : std::vector<std::string>{};
}

std::string_view Input::inputString() {
    const std::shared_ptr<InputState> state = InputState::Current();
    // The view points into the state's own string, not a copy, so it relies on the state outliving
    // this local pointer.
    return state ? std::string_view(state->inputString) : std::string_view{};
}

}  // namespace engine
