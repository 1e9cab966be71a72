/*
 * Turns calls from tests and scripts into event records and queues them on the InputState; nothing
 * the game reads changes here. Bad requests are refused at the call, before they are queued, so
 * the error surfaces at the caller. Touches are checked against projectedFingers, the set of
 * fingers that will be down once the queue has been applied. Inject unpacks a record and hands it
 * to the same functions, so it passes the same checks.
 */
#include "engine/input/input_injector.h"

#include <stdexcept>

#include "engine/input/axis_settings.h"
#include "engine/input/input_state.h"

namespace engine {
namespace {

void QueueTouch(int fingerId, TouchAction action, Vector2 position) {
    InputState& state = InputState::Ensure();
    // Judged by the queue's outcome rather than the current frame: Down, Up, Down for finger 1 may
    // all be queued at once, but a second Up in a row throws.
    const bool down = state.projectedFingers.contains(fingerId);
    if (action == TouchAction::Down && down) {
        throw std::logic_error("Finger " + std::to_string(fingerId) + " is already down");
    }
    if (action != TouchAction::Down && !down) {
        throw std::logic_error("Finger " + std::to_string(fingerId) + " is not down");
    }
    // Updated after both checks, so a refused call leaves the set as it was. Move changes nothing
    // in it.
    if (action == TouchAction::Down) state.projectedFingers.insert(fingerId);
    if (action == TouchAction::Up || action == TouchAction::Cancel) state.projectedFingers.erase(fingerId);
    state.Enqueue(TouchEvent{fingerId, action, position});
}

void QueueKey(KeyCode key, bool down) {
    if (key == KeyCode::None) throw std::invalid_argument("KeyCode.None is no key to press");
    InputState::Ensure().Enqueue(KeyEvent{key, down});
}

}  // namespace

void InputInjector::TouchDown(int fingerId, Vector2 position) {
    QueueTouch(fingerId, TouchAction::Down, position);
}
void InputInjector::TouchMove(int fingerId, Vector2 position) {
    QueueTouch(fingerId, TouchAction::Move, position);
}
void InputInjector::TouchUp(int fingerId, Vector2 position) {
    QueueTouch(fingerId, TouchAction::Up, position);
}
void InputInjector::TouchCancel(int fingerId) {
    // The empty position is a placeholder, as a cancelled touch keeps its last one.
    QueueTouch(fingerId, TouchAction::Cancel, {});
}

bool InputInjector::IsFingerDown(int fingerId) {
    const std::shared_ptr<InputState> state = InputState::Current();
    // Reads through Current, so without a state the answer is false.
    return state && state->projectedFingers.contains(fingerId);
}

void InputInjector::KeyDown(KeyCode key) {
    QueueKey(key, true);
}
void InputInjector::KeyUp(KeyCode key) {
    QueueKey(key, false);
}
void InputInjector::MouseButtonDown(int button) {
    QueueKey(MouseButton(button), true);
}
void InputInjector::MouseButtonUp(int button) {
    QueueKey(MouseButton(button), false);
}

void InputInjector::MouseMove(Vector2 position) {
    InputState::Ensure().Enqueue(MouseMoveEvent{position});
}

void InputInjector::SetAxisRaw(std::string_view axis, float value) {
    // Checked now because the event carries just the name.
    if (FindInputAxis(axis) < 0)
        throw std::invalid_argument("Input Axis " + std::string(axis) + " is not set up");
    InputState::Ensure().Enqueue(AxisEvent{std::string(axis), value});
}

void InputInjector::SetJoystickNames(std::vector<std::string> names) {
    InputState::Ensure().Enqueue(JoystickNamesEvent{std::move(names)});
}

void InputInjector::TypeText(std::string text) {
    InputState::Ensure().Enqueue(TextEvent{std::move(text)});
}

void InputInjector::Inject(const InputEvent& event) {
    if (const auto* touch = std::get_if<TouchEvent>(&event)) {
        QueueTouch(touch->fingerId, touch->action, touch->position);
    } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
        QueueKey(key->key, key->down);
    } else if (const auto* move = std::get_if<MouseMoveEvent>(&event)) {
        MouseMove(move->position);
    } else if (const auto* axis = std::get_if<AxisEvent>(&event)) {
        SetAxisRaw(axis->axis, axis->value);
    } else if (const auto* typed = std::get_if<TextEvent>(&event)) {
        TypeText(typed->text);
    } else {
        // The last alternative is assumed: a new event type needs its own branch above, or
        // std::get throws std::bad_variant_access.
        SetJoystickNames(std::get<JoystickNamesEvent>(event).names);
    }
}

}  // namespace engine
