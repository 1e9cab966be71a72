#include "engine/input/input_state.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/axis_settings.h"

namespace engine {
namespace {

// The engine's system owns the state; when that engine goes, this handle
// expires and the next engine starts a state and a system of its own, even
// at the same address.
std::weak_ptr<InputState> current;

size_t Slot(KeyCode key) noexcept {
    return static_cast<size_t>(key);
}

bool IsAnyJoystickButton(KeyCode key) noexcept {
    return key >= KeyCode::JoystickButton0 && key <= KeyCode::JoystickButton19;
}

// Of two contributions to an axis, the one farther from rest counts, as when
// several inputs drive one axis.
float Stronger(float a, float b) noexcept {
    return std::fabs(b) > std::fabs(a) ? b : a;
}

float DeadZoned(float value, float dead) noexcept {
    return std::fabs(value) < dead ? 0.0f : value;
}

}  // namespace

InputState::InputState() {
    const size_t axes = InputAxisSettings().size();
    axisRaw.assign(axes, 0);
    axisValue.assign(axes, 0);
    injected.assign(axes, 0);
}

std::shared_ptr<InputState> InputState::Current() {
    return current.lock();
}

InputState& InputState::Ensure() {
    std::shared_ptr<InputState> state = current.lock();
    if (!state) {
        state = std::shared_ptr<InputState>(new InputState());
        Engine::Current().AddSystem(FramePhase::Input, "Input",
                                    [state] { state->Step(Time::unscaledDeltaTime()); });
        current = state;
    }
    return *state;
}

// ---- keys ----

bool InputState::IsHeld(KeyCode key) const noexcept {
    if (!IsAnyJoystickButton(key)) return Slot(key) < kKeySlots && held.test(Slot(key));
    const int button = static_cast<int>(key) - static_cast<int>(KeyCode::JoystickButton0);
    for (int joystick = 1; joystick <= kJoystickCount; ++joystick) {
        if (held.test(Slot(JoystickButton(joystick, button)))) return true;
    }
    return false;
}

bool InputState::WasHeld(KeyCode key) const noexcept {
    if (!IsAnyJoystickButton(key)) return Slot(key) < kKeySlots && heldBefore.test(Slot(key));
    const int button = static_cast<int>(key) - static_cast<int>(KeyCode::JoystickButton0);
    for (int joystick = 1; joystick <= kJoystickCount; ++joystick) {
        if (heldBefore.test(Slot(JoystickButton(joystick, button)))) return true;
    }
    return false;
}

// ---- feeders ----

void InputState::AddFeeder(const void* owner, std::function<void()> feed) {
    feeders.push_back({owner, std::move(feed)});
}

void InputState::RemoveFeeder(const void* owner) {
    std::erase_if(feeders, [owner](const Feeder& feeder) { return feeder.owner == owner; });
}

void InputState::RunFeeders() {
    // A feeder may remove itself or another one while it runs: walk a copy.
    const std::vector<Feeder> snapshot = feeders;
    for (const Feeder& feeder : snapshot) {
        const bool stillThere = std::any_of(feeders.begin(), feeders.end(),
                                            [&](const Feeder& f) { return f.owner == feeder.owner; });
        if (stillThere) feeder.feed();
    }
}

// ---- the Input phase ----

void InputState::Step(float unscaledDeltaSeconds) {
    clock = Time::unscaledTime();
    AgeLastFrame();
    RunFeeders();
    ApplyQueue();
    UpdateAxes(unscaledDeltaSeconds);
}

void InputState::AgeLastFrame() {
    suppressed = false;
    heldBefore = held;
    inputString.clear();
    mouseAtFrameStart = mouse;
    // Touches that ended last frame are gone; the others stand still until moved.
    for (size_t i = touches.size(); i-- > 0;) {
        if (touches[i].phase == TouchPhase::Ended || touches[i].phase == TouchPhase::Canceled) {
            touches.erase(touches.begin() + static_cast<std::ptrdiff_t>(i));
            tracks.erase(tracks.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (size_t i = 0; i < touches.size(); ++i) {
        touches[i].phase = TouchPhase::Stationary;
        touches[i].deltaPosition = Vector2::zero();
        touches[i].deltaTime = static_cast<float>(clock - tracks[i].lastChange);
        tracks[i].positionAtFrameStart = touches[i].position;
    }
    const auto settings = InputAxisSettings();
    for (size_t i = 0; i < settings.size(); ++i) {
        if (settings[i].IsPerFrameDelta()) injected[i] = 0;
    }
}

void InputState::ApplyQueue() {
    while (!queue.empty()) {
        if (!Apply(queue.front())) return;  // the rest waits for the next frame, in order
        queue.pop_front();
    }
}

bool InputState::Apply(const InputEvent& event) {
    if (const auto* touch = std::get_if<TouchEvent>(&event)) return ApplyTouch(*touch);
    if (const auto* key = std::get_if<KeyEvent>(&event)) return ApplyKey(*key);
    if (const auto* move = std::get_if<MouseMoveEvent>(&event)) {
        mouse = move->position;
        return true;
    }
    if (const auto* axis = std::get_if<AxisEvent>(&event)) {
        const int index = FindInputAxis(axis->axis);
        if (index >= 0) injected[static_cast<size_t>(index)] = axis->value;
        return true;
    }
    if (const auto* typed = std::get_if<TextEvent>(&event)) {
        inputString += typed->text;
        return true;
    }
    joystickNames = std::get<JoystickNamesEvent>(event).names;
    return true;
}

int InputState::TouchIndex(int fingerId) const noexcept {
    for (size_t i = 0; i < touches.size(); ++i) {
        if (touches[i].fingerId == fingerId) return static_cast<int>(i);
    }
    return -1;
}

bool InputState::ApplyTouch(const TouchEvent& event) {
    const int index = TouchIndex(event.fingerId);
    if (event.action == TouchAction::Down) {
        if (index >= 0) return false;  // the same finger ended this frame: it comes back next frame
        // With multi-touch off a second finger is never reported, not even after the first lifts.
        if (!multiTouchEnabled && !touches.empty()) return true;
        touches.push_back({event.fingerId, TouchPhase::Began, event.position, Vector2::zero(), 0, 1});
        tracks.push_back({event.position, clock});
        return true;
    }
    if (index < 0) return true;  // a finger that went down while multi-touch was off
    Touch& touch = touches[static_cast<size_t>(index)];
    TouchTrack& track = tracks[static_cast<size_t>(index)];
    const bool beganNow = touch.phase == TouchPhase::Began;
    if (event.action == TouchAction::Cancel) {
        if (beganNow) return false;
        touch.phase = TouchPhase::Canceled;
        return true;
    }
    if (event.action == TouchAction::Up && beganNow) return false;
    // Several moves in one frame add up to one movement from where the frame began.
    touch.position = event.position;
    if (beganNow) {
        track.positionAtFrameStart = event.position;
        return true;
    }
    touch.deltaPosition = touch.position - track.positionAtFrameStart;
    const bool moved = touch.deltaPosition != Vector2::zero();
    if (moved) {
        touch.deltaTime = static_cast<float>(clock - track.lastChange);
        track.lastChange = clock;
    }
    if (event.action == TouchAction::Up) {
        touch.phase = TouchPhase::Ended;
    } else if (moved) {
        touch.phase = TouchPhase::Moved;
    } else {
        touch.phase = TouchPhase::Stationary;
    }
    return true;
}

bool InputState::ApplyKey(const KeyEvent& event) {
    // A gamepad's button is its numbered twin; "any gamepad" is read from those.
    KeyCode key = event.key;
    if (IsAnyJoystickButton(key)) {
        key = JoystickButton(1, static_cast<int>(key) - static_cast<int>(KeyCode::JoystickButton0));
    }
    const size_t slot = Slot(key);
    if (held.test(slot) == event.down) return true;
    if (held.test(slot) != heldBefore.test(slot)) return false;  // it already changed this frame
    held.set(slot, event.down);
    return true;
}

void InputState::UpdateAxes(float deltaSeconds) {
    const auto settings = InputAxisSettings();
    const Vector2 mouseDelta = mouse - mouseAtFrameStart;
    for (size_t i = 0; i < settings.size(); ++i) {
        const AxisSettings& axis = settings[i];
        float raw = injected[i];
        switch (axis.source) {
            case AxisSource::Keys: {
                const bool positive = IsHeld(axis.positive) || IsHeld(axis.altPositive);
                const bool negative = IsHeld(axis.negative) || IsHeld(axis.altNegative);
                raw = Stronger(static_cast<float>(positive) - static_cast<float>(negative), raw);
                break;
            }
            case AxisSource::MouseX:
                raw = Stronger(mouseDelta.x * axis.sensitivity, raw);
                break;
            case AxisSource::MouseY:
                raw = Stronger(mouseDelta.y * axis.sensitivity, raw);
                break;
            case AxisSource::MouseWheel:
            case AxisSource::Joystick:
                break;
        }
        raw = DeadZoned(raw, axis.dead);
        axisRaw[i] = raw;
        axisValue[i] = axis.IsSmoothed() ? StepSmoothedAxis(axis, axisValue[i], raw, deltaSeconds) : raw;
    }
}

}  // namespace engine
